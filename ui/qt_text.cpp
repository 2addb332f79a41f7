#include "ui/qt_text.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <map>

#include "core/gbk.h"
#include "pictures/picture.h"

namespace quelmo::ui {
namespace {

QString LfOnly(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A text the engine builds around values: its literal pieces as they stand, each %n a value.
struct Template {
    QRegularExpression pattern;
    std::vector<int> numbers;  // the placeholders' numbers, in the order they stand
    const char* source;
};

const std::vector<Template>& Templates() {
    static const std::vector<Template> all = [] {
        static const QRegularExpression placeholder(QStringLiteral("%(\\d)"));
        std::vector<Template> out;
        for (const char* source : EngineTextTemplates()) {
            const QString text = QString::fromUtf8(source);
            QString pattern = QStringLiteral("^");
            std::vector<int> numbers;
            qsizetype at = 0;
            for (auto it = placeholder.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                pattern += QRegularExpression::escape(text.mid(at, m.capturedStart() - at)) + QStringLiteral("(.*?)");
                numbers.push_back(m.captured(1).toInt());
                at = m.capturedEnd();
            }
            pattern += QRegularExpression::escape(text.mid(at)) + QStringLiteral("$");
            out.push_back({QRegularExpression(pattern), std::move(numbers), source});
        }
        return out;
    }();
    return all;
}

// `text` with each %n replaced by values[n] in one pass, so a value holding "%1" stays as it is.
QString Fill(const QString& text, const std::map<int, QString>& values) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 1 < text.size() && text[i + 1].isDigit()) {
            if (auto it = values.find(text[i + 1].digitValue()); it != values.end()) {
                out += it->second;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The translation of one fixed text or one built round values, or a null string when it has none.
QString Translated(const QString& text) {
    if (text.isEmpty()) return {};
    const QByteArray source = text.toUtf8();
    QString out = QCoreApplication::translate("engine", source.constData());
    if (out == text) {
        for (const Template& t : Templates()) {
            const QRegularExpressionMatch m = t.pattern.match(text);
            if (!m.hasMatch()) continue;
            std::map<int, QString> values;
            for (size_t i = 0; i < t.numbers.size(); ++i) values[t.numbers[i]] = m.captured(static_cast<int>(i) + 1);
            out = Fill(QCoreApplication::translate("engine", t.source), values);
            break;
        }
    }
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
