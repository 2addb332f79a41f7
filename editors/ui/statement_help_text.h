#pragma once
// The statement help the line panel shows, in the window's language: its captions, the
// command's description and the parameters' descriptions are translated; the signature and the
// parameters' names are the module's and stay. Without a translation the text is as it came.
#include <QString>

namespace quelmo::ui {

// `help`: the help text as the design document gives it, lines separated by CR LF.
QString StatementHelpText(const QString& help);

}  // namespace quelmo::ui
