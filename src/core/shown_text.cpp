// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/shown_text.h"

#include <cstddef>

namespace dz {
namespace {

// shown_text walks the text from left to right, asks sequence_length at each byte from 0x80 up
// whether a whole UTF-8 character starts there, and either copies that character or spells its
// bytes with append_escaped. The limit counts characters read, not characters written, so 80 bad
// bytes come out as 320 characters before the dots. quoted_text wraps the finished result, which
// leaves the dots inside the quotes.
constexpr std::size_t most_shown_characters = 80;

void append_escaped(std::string& out, unsigned char byte) {
    static constexpr char hex[] = "0123456789abcdef";
    out += "\\x";
    out += hex[byte >> 4];
    out += hex[byte & 15];
}

// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t sequence_length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned least = 0x80;  // of the code point, against overlong forms
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        least = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    // The mask keeps the lead's payload, 5, 4 or 3 bits for lengths 2, 3 and 4: E2 82 AC gives 2,
    // then 0x82, then 0x20ac.
    unsigned point = lead & (0x7fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xc0) != 0x80) return 0;
        point = (point << 6) | (next & 0x3fu);
    }
    if (point < least || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return 0;
    return length;
}

}  // namespace

std::string shown_text(std::string_view text) {
    std::string out;
    std::size_t characters = 0;
    std::size_t at = 0;
    while (at < text.size() && characters < most_shown_characters) {
        const auto byte = static_cast<unsigned char>(text[at]);
        ++characters;
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7f) {
                append_escaped(out, byte);
            } else {
                out += static_cast<char>(byte);
            }
            ++at;
            continue;
        }
        const std::size_t length = sequence_length(text, at);
        // U+0080..U+009F are the C1 controls, CSI among them.
        const bool c1 = length == 2 && byte == 0xc2 && static_cast<unsigned char>(text[at + 1]) < 0xa0;
        if (length == 0 || c1) {
            // Both bytes of a C1 control are spelled, U+009B as \xc2\x9b, yet count as one
            // character; a bad byte is spelled alone and the next one judged afresh.
            for (std::size_t i = 0; i < (c1 ? 2 : 1); ++i)
                append_escaped(out, static_cast<unsigned char>(text[at + i]));
            at += c1 ? 2 : 1;
            continue;
        }
        out.append(text.substr(at, length));
        at += length;
    }
    // Bytes are left only when the limit ended the loop, so a text of exactly 80 characters gets
    // no dots.
    if (at < text.size()) out += "...";
    return out;
}

std::string quoted_text(std::string_view text) {
    std::string quoted(1, '\'');
    quoted.append(shown_text(text)).push_back('\'');
    return quoted;
}

}  // namespace dz
