#include "ui/qt_text.h"

#include <QCoreApplication>
#include <QStringList>

#include "core/gbk.h"
#include "pictures/picture.h"
#include "ui/engine_text.h"

namespace quelmo::ui {
namespace {

QString LfOnly(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The translation of one fixed text or one built round values, or a null string when it has none.
QString Translated(const QString& text) {
    if (text.isEmpty()) return {};
    const QByteArray source = text.toUtf8();
    QString out = QCoreApplication::translate("engine", source.constData());
    // A line built round values: its template's translation with the same values.
    if (out == text && !text.contains(QLatin1Char('\n'))) out = EngineText("engine", text, EngineTextTemplates());
    return out == text ? QString() : out;
}

QString InLanguage(const QString& text) {
    if (QString whole = Translated(text); !whole.isNull()) return whole;
    // A log of several lines, some of them fixed texts ("打开串口出错" over "此串口不存在或被占用").
    if (!text.contains(QLatin1Char('\n'))) return text;
    // Line breaks stay as they were: CR LF or LF.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        const bool cr = line.endsWith(QLatin1Char('\r'));
        if (QString t = Translated(cr ? line.chopped(1) : line); !t.isNull()) line = cr ? t + QLatin1Char('\r') : t;
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

QString EngineText(std::string_view utf8) { return InLanguage(FromUtf8(utf8)); }

QString FromUtf8(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

QString FromGbk(std::string_view gbk) { return FromUtf8(GbkToUtf8(gbk)); }

std::string ToGbk(const QString& text, bool* ok) { return Utf8ToGbk(text.toStdString(), ok); }

QString FromGbkLines(std::string_view gbk) { return LfOnly(FromGbk(gbk)); }

std::string ToGbkLines(const QString& text, bool* ok) {
    return ToGbk(LfOnly(text).replace(QLatin1String("\n"), QLatin1String("\r\n")), ok);
}

QString DisplayText(const std::string& utf8) {
    QString text = LfOnly(FromUtf8(utf8));
    while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return InLanguage(text);
}

QImage ToQImage(const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    return QImage(picture.rgb.data(), picture.width, picture.height, picture.width * 3, QImage::Format_RGB888).copy();
}

}  // namespace quelmo::ui
