#pragma once
// A control's caption as a reader sees or hears it: rich text as its plain text, the accelerator
// marks taken out ("&&" is one '&'), surrounding blanks trimmed.
#include <QString>
#include <QTextDocument>

namespace quelmo::test {

inline QString CaptionText(QString text, bool rich) {
    if (rich) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += text[i];
    }
    return out.trimmed();
}

}  // namespace quelmo::test
