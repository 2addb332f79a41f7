#include "ui/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include "shell/data_folder.h"

namespace quelmo::ui {
namespace {

// A .qm file of a part none of whose texts is translated yet: lrelease writes the 16-byte magic
// and then blocks of tag (1 byte), big-endian length (4 bytes) and data, with no messages block
// (tag 0x69). QTranslator refuses such a file; it is no fault, only nothing to install.
bool HoldsNoMessages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = file.readAll();
    constexpr int kMagic = 16, kMessages = 0x69;
    if (data.size() < kMagic) return false;
    for (qsizetype at = kMagic; at < data.size();) {
        if (at + 5 > data.size()) return false;
        const auto byte = [&data](qsizetype i) { return static_cast<quint32>(static_cast<uchar>(data[i])); };
        if (byte(at) == kMessages) return false;
        const quint32 length = byte(at + 1) << 24 | byte(at + 2) << 16 | byte(at + 3) << 8 | byte(at + 4);
        at += 5 + static_cast<qsizetype>(length);
        if (at > data.size()) return false;
    }
    return true;
}

}  // namespace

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
        if (!HoldsNoMessages(QDir(folder).filePath(file))) ok = false;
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
