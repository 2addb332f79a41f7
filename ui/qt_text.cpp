#include "ui/qt_text.h"

#include "core/gbk.h"
#include "pictures/picture.h"

namespace quelmo::ui {
namespace {

QString LfOnly(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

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
    return text;
}

QImage ToQImage(const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    return QImage(picture.rgb.data(), picture.width, picture.height, picture.width * 3, QImage::Format_RGB888).copy();
}

}  // namespace quelmo::ui
