#pragma once
// The language of the windows. The texts in the code are the program's own and stay the
// default ("C"); a translation replaces them for a reader of Chinese (zh_CN) or English (en).
// Texts that reach the module, the image or the project files are never passed through here.
#include <QString>
#include <QStringList>

class QCoreApplication;

namespace quelmo::ui {

// The languages a translation exists for.
QStringList TranslatedLanguages();

// The language to show: `option` ("zh_CN", "en" or "C") when given, else the one the system
// locale asks for among the translations, else "C". An unknown option gives an empty string.
QString ChooseLanguage(const QString& option, const QStringList& ui_languages);

// Installs every translation file of `language` into the application: from the installed data
// folder beside the program when present, else from those built into it, and Qt's own
// translation of its texts (buttons of the boxes, text menus) where the system has it. "C"
// installs none. False when a file of the program's language could not be loaded.
bool InstallLanguage(QCoreApplication& app, const QString& language);

}  // namespace quelmo::ui
