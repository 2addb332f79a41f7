#include "ui/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include "shell/data_folder.h"

namespace quelmo::ui {

QStringList TranslatedLanguages() { return {QStringLiteral("zh_CN"), QStringLiteral("en")}; }

QString ChooseLanguage(const QString& option, const QStringList& ui_languages) {
    if (!option.isEmpty()) {
        if (option == QLatin1String("C") || TranslatedLanguages().contains(option)) return option;
        return {};
    }
    // The system's list, most wanted first ("zh-CN", "en-US", ...): the first with a translation.
    for (const QString& wanted : ui_languages) {
        const QString name = QString(wanted).replace(QLatin1Char('-'), QLatin1Char('_'));
        if (name.startsWith(QLatin1String("zh"))) return QStringLiteral("zh_CN");
        if (name.startsWith(QLatin1String("en"))) return QStringLiteral("en");
    }
    return QStringLiteral("C");
}

bool InstallLanguage(QCoreApplication& app, const QString& language) {
    if (language == QLatin1String("C")) return true;
    // Files are named <part>_<language>.qm, one per part of the program.
    const QString installed = QString::fromStdString(
        (shell::InstalledDataFolder(QCoreApplication::applicationFilePath().toStdString()) / "translations").string());
    const QString folder = QDir(installed).exists() ? installed : QStringLiteral(":/i18n");
    const QStringList files = QDir(folder).entryList({QStringLiteral("*_%1.qm").arg(language)}, QDir::Files, QDir::Name);
    bool ok = !files.isEmpty();
    for (const QString& file : files) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QDir(folder).filePath(file)) && QCoreApplication::installTranslator(translator)) continue;
        delete translator;
        ok = false;
    }
    // Qt's own texts in the windows (a question's Yes and No, a text box's menu, the file
    // dialogs) come with Qt's translation, where the system has it (qt6-translations-l10n).
    auto* qt = new QTranslator(&app);
    if (!qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(qt))
        delete qt;
    return ok;
}

}  // namespace quelmo::ui
