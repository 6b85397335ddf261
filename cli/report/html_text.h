// The page's text escaped for HTML: whatever a table holds shows as its
// characters and never as markup.
#pragma once

#include <string>
#include <string_view>

// Appends `text`, UTF-8, with &, <, >, " and ' as character references and
// each control character (but the tab and the line feed) as U+FFFD, which HTML does not
// allow in a page; good in element content and in quoted attributes.
void AppendEscaped(std::string& out, std::string_view text);

// `text` escaped as AppendEscaped does.
std::string Escaped(std::string_view text);
