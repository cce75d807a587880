// Text as the host shows it to the user: in the transcript and in messages. Not a Win32 name: the
// platform's own helpers, beside the registry that uses them too.
//
// Text is UTF-8 throughout, but what a user types or a file holds may not be. PrintableText makes
// any bytes valid UTF-8 that shows every byte: a byte that does not begin a well-formed sequence
// (a stray continuation byte, a cut sequence, an overlong form, a surrogate, anything above
// U+10FFFF) becomes U+FFFD, and a control byte (below 0x20, or 0x7F) other than tab becomes its
// "\xNN" form, so that it cannot end a line or move the cursor. QuotedExcerpt also keeps a message
// short: it quotes at most 80 characters of a value (one that could be megabytes long) and marks a
// cut with "..." after the closing quote.
#pragma once

#include <cstddef>
#include <string>

#include "platform_api.h"

namespace platformtext {

// Characters a message quotes of a value.
constexpr size_t kExcerptCharacters = 80;

// The length in bytes of the well-formed UTF-8 sequence that starts at text[at], 0 when none does.
PLATFORM_API size_t Utf8SequenceLength(const std::string& text, size_t at);
PLATFORM_API bool IsValidUtf8(const std::string& text);
PLATFORM_API std::string PrintableText(const std::string& text);
// PrintableText of the first maxCharacters characters of text, then "..." when text is longer.
PLATFORM_API std::string Excerpt(const std::string& text, size_t maxCharacters = kExcerptCharacters);
// The excerpt between quotes (double quotes unless told otherwise), followed by "..." when text was
// cut.
PLATFORM_API std::string QuotedExcerpt(const std::string& text, size_t maxCharacters = kExcerptCharacters,
                                       char quote = '"');

} // namespace platformtext
