#pragma once
// Text and pictures at the Qt edge. The engine's text is GBK with CR LF between lines; Qt's is
// Unicode with LF. Every window converts here and nowhere else.
#include <QImage>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace quelmo {
struct Picture;
}

namespace quelmo::ui {

QString FromUtf8(std::string_view utf8);
// GBK bytes as Qt text.
QString FromGbk(std::string_view gbk);
// Qt text as GBK bytes; `ok` turns false when a character has no GBK form (it becomes '?').
std::string ToGbk(const QString& text, bool* ok = nullptr);
// A text box's text from GBK lines (CR LF, or a lone CR, between them) and back to CR LF.
QString FromGbkLines(std::string_view gbk);
std::string ToGbkLines(const QString& text, bool* ok = nullptr);
// An engine text in the window's language: the translation of one of the engine's fixed texts,
// or of a text it builds around values with the values kept (the lists are ui/engine_texts.cpp,
// context "engine"), matched whole, else line by line; any other text, and every text where no
// translation is installed, as it stands.
QString EngineText(std::string_view utf8);
// The engine's fixed texts a window may show, as the engine writes them, and the texts it
// builds around values, each value as %1, %2, ...
const std::vector<const char*>& EngineFixedTexts();
const std::vector<const char*>& EngineTextTemplates();
// A log line or message of the engine as a text area shows it: UTF-8, line breaks of any kind as
// one break, no break at the end, in the window's language (EngineText).
QString DisplayText(const std::string& utf8);
// A copy of the picture's pixels; a null image for an empty picture.
QImage ToQImage(const Picture& picture);

}  // namespace quelmo::ui
