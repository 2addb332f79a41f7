#pragma once
// The translation files (translations/<part>_<language>.ts) as the window tests read them: which
// texts have a finished translation in each language, and the context a text is translated in.
// A window text is translated when it is a finished message's source, or is one filled in
// through its %1…%9 placeholders; accelerator marks and rich-text markup do not count.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "caption_text.h"
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace quelmo::test {

// The translation files of the source tree; QUELMO_TS_DIR in the environment names another folder
// (a copy with an entry taken out, say).
inline QString TranslationsFolder() {
    const QString chosen = qEnvironmentVariable("QUELMO_TS_DIR");
    return chosen.isEmpty() ? QStringLiteral(QT_TESTCASE_SOURCEDIR "/../translations") : chosen;
}

// A text as the user sees it: mnemonic marks dropped ("&&" stays one '&'), markup read as text,
// surrounding blanks trimmed.
inline QString Visible(const QString& text) { return CaptionText(text, Qt::mightBeRichText(text)); }

class TsCatalogue {
public:
    struct Message {
        QString language;  // "zh_CN", "en": the file name after the part's name
        QString context;
        QString source;
        bool finished = false;
    };

    // Reads every *.ts of `folder`; false (with `error` set) when a file cannot be read.
    bool Load(const QString& folder, QString* error = nullptr) {
        const QDir dir(folder);
        const QStringList files = dir.entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
        if (files.isEmpty()) {
            if (error) *error = QStringLiteral("no .ts file in %1").arg(folder);
            return false;
        }
        for (const QString& name : files)
            if (!LoadFile(dir.filePath(name), name.section('_', 1).chopped(3), error)) return false;
        return true;
    }

    const std::vector<Message>& Messages() const { return messages_; }

    // The languages of `languages` in which `text` has no finished translation.
    QStringList MissingIn(const QString& text, const QStringList& languages) const {
        QStringList missing;
        const QString seen = Visible(text);
        for (const QString& language : languages)
            if (!Translated(language, seen)) missing << language;
        return missing;
    }

    // The contexts a source text is translated in (finished, in any language).
    QStringList ContextsOf(const QString& source) const {
        QStringList contexts;
        for (const Message& m : messages_)
            if (m.source == source && !contexts.contains(m.context)) contexts << m.context;
        return contexts;
    }

private:
    struct Language {
        QSet<QString> texts;                       // finished sources, as seen
        std::vector<QRegularExpression> patterns;  // finished sources with placeholders
    };

    bool LoadFile(const QString& path, const QString& language, QString* error) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error) *error = QStringLiteral("cannot read %1").arg(path);
            return false;
        }
        QXmlStreamReader xml(&file);
        Message m;
        m.language = language;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) continue;
            if (xml.name() == QLatin1String("name")) {
                m.context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                m.source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QStringView type = xml.attributes().value(QLatin1String("type"));
                // Plural forms hold their texts in <numerusform> children.
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                m.finished = type.isEmpty() && !text.isEmpty();
                Add(m);
            }
        }
        if (xml.hasError()) {
            if (error) *error = QStringLiteral("%1: %2").arg(path, xml.errorString());
            return false;
        }
        return true;
    }

    void Add(const Message& m) {
        messages_.push_back(m);
        if (!m.finished) return;
        Language& l = languages_[m.language];
        const QString seen = Visible(m.source);
        l.texts.insert(seen);
        if (QRegularExpression pattern = Pattern(seen); pattern.isValid() && !pattern.pattern().isEmpty())
            l.patterns.push_back(std::move(pattern));
    }

    // "分辨率: %1X%2" matches "分辨率: 320X240". A source of placeholders and signs alone
    // ("%1: %2") would match any text, so it makes no pattern.
    static QRegularExpression Pattern(const QString& source) {
        static const QRegularExpression placeholder(QStringLiteral("%L?[1-9][0-9]?|%n"));
        QString pattern, words;
        qsizetype from = 0;
        for (auto it = placeholder.globalMatch(source); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QString literal = source.mid(from, match.capturedStart() - from);
            pattern += QRegularExpression::escape(literal) + QStringLiteral("(.*)");
            words += literal;
            from = match.capturedEnd();
        }
        if (from == 0) return QRegularExpression(QString());
        words += source.mid(from);
        if (!std::any_of(words.begin(), words.end(), [](QChar c) { return c.isLetter(); }))
            return QRegularExpression(QString());
        pattern += QRegularExpression::escape(source.mid(from));
        return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                  QRegularExpression::DotMatchesEverythingOption);
    }

    bool Translated(const QString& language, const QString& seen) const {
        const auto l = languages_.constFind(language);
        if (l == languages_.constEnd()) return false;
        if (l->texts.contains(seen)) return true;
        for (const QRegularExpression& p : l->patterns)
            if (p.match(seen).hasMatch()) return true;
        // A text made of translated lines, one under another.
        const QStringList lines = seen.split('\n', Qt::SkipEmptyParts);
        if (lines.size() < 2) return false;
        return std::all_of(lines.begin(), lines.end(), [&](const QString& line) {
            return Translated(language, line.trimmed());
        });
    }

    std::vector<Message> messages_;
    QHash<QString, Language> languages_;
};

}  // namespace quelmo::test
