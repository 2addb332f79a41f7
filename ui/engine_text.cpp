/*
 * Translates an engine text by finding the first listed pattern that matches it whole, taking out
 * the values its %N placeholders stand for, and filling those values into the pattern's
 * translation.
 */
#include "ui/engine_text.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <map>

namespace quelmo::ui {
namespace {

// The place of a %1..%9 at `i`, or 0.
int Placeholder(const QString& text, qsizetype i) {
    // Only one digit is read, so "%10" counts as %1 followed by '0'; a '%' at the very end gives
    // 0.
    if (text[i] != QLatin1Char('%') || i + 1 >= text.size()) return 0;
    const QChar d = text[i + 1];
    return d >= QLatin1Char('1') && d <= QLatin1Char('9') ? d.digitValue() : 0;
}

// `pattern` with each %N replaced by parts[N] in one pass, so a part that itself holds "%2" is
// left alone.
QString Fill(const QString& pattern, const std::map<int, QString>& parts) {
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const int n = Placeholder(pattern, i);
        const auto part = parts.find(n);
        // A %N with no part given, such as %3 when the source pattern held only %1 and %2, is
        // copied as it stands.
        if (n == 0 || part == parts.end()) {
            out += pattern[i];
            continue;
        }
        out += part->second;
        // Skips the digit of the placeholder just replaced.
        ++i;
    }
    return out;
}

}  // namespace

QString EngineText(const char* context, const QString& text, std::span<const char* const> patterns) {
    for (const char* p : patterns) {
        const QString source = QString::fromUtf8(p);
        QString expression;
        std::vector<int> order;
        qsizetype literal = 0;
        for (qsizetype i = 0; i < source.size(); ++i) {
            const int n = Placeholder(source, i);
            if (n == 0) continue;
            // Lazy groups give each value the shortest text that still lets the anchored whole
            // match; "发送:%1" against "发送:AB" captures "AB".
            expression += QRegularExpression::escape(source.mid(literal, i - literal)) + QStringLiteral("(.*?)");
            order.push_back(n);
            literal = ++i + 1;
        }
        expression += QRegularExpression::escape(source.mid(literal));
        const QRegularExpression re(QRegularExpression::anchoredPattern(expression),
                                    QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = re.match(text);
        if (!match.hasMatch()) continue;
        std::map<int, QString> parts;
        // Capture k+1 belongs to the k-th placeholder met, which is mapped back to its N so a
        // translation may put the values in another order.
        for (size_t k = 0; k < order.size(); ++k) parts.emplace(order[k], match.captured(static_cast<int>(k) + 1));
        return Fill(QCoreApplication::translate(context, p), parts);
    }
    // No pattern matched, so the text is returned unchanged.
    return text;
}

QString EngineText(const char* context, const QString& text, std::initializer_list<const char*> patterns) {
    return EngineText(context, text, std::span<const char* const>(patterns.begin(), patterns.size()));
}

QString EngineText(const char* context, std::string_view utf8, std::initializer_list<const char*> patterns) {
    return EngineText(context, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), patterns);
}

}  // namespace quelmo::ui
