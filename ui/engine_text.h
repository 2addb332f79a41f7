#pragma once
// The engine's own texts as a window shows them, in the reader's language. The engine writes its
// status lines and messages whole, with names and numbers already filled in; a window lists the
// shapes it shows as patterns, %1..%9 standing for the filled-in parts, and marks each with
// QT_TRANSLATE_NOOP under its own context. A text that matches a pattern whole takes the
// pattern's translation with the same parts; with no translation installed it comes out exactly
// as the engine wrote it. A text no pattern matches is shown as it stands.
#include <QString>
#include <initializer_list>
#include <span>
#include <string_view>

namespace quelmo::ui {

QString EngineText(const char* context, const QString& text, std::span<const char* const> patterns);
QString EngineText(const char* context, const QString& text, std::initializer_list<const char*> patterns);
QString EngineText(const char* context, std::string_view utf8, std::initializer_list<const char*> patterns);

}  // namespace quelmo::ui
