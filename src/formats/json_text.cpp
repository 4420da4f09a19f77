// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/json_text.h"

#include "core/render.h"

#include <cmath>

namespace dz::json {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0
// where its bytes are not one (a stray continuation, an overlong form, a
// surrogate, beyond U+10FFFF, cut short).
std::size_t sequence_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

}  // namespace

// A text that is not well-formed UTF-8 (a typed text is taken as given) has
// each bad byte replaced by U+FFFD, as a browser shows such bytes: the document
// stays JSON.
std::string string(std::string_view text) {
    std::string out = "\"";
    while (!text.empty()) {
        const char c = text.front();
        const std::size_t length = sequence_length(text);
        if (length == 0) {
            out += "\\ufffd";
            text.remove_prefix(1);
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[(c >> 4) & 0xf];
            out += hex[c & 0xf];
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out + '"';
}

// At most 15 significant digits, as the report writes figures (an exponent
// only for the smallest and the largest), which JavaScript's Number() reads.
std::string number(double value) {
    return std::isfinite(value) ? render_general(value, money_settings{}) : std::string("null");
}

std::string optional_number(const std::optional<double>& value) { return value ? number(*value) : null(); }

std::string boolean(bool value) { return value ? "true" : "false"; }

std::string array(const std::vector<std::string>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ',';
        out += values[i];
    }
    return out + ']';
}

std::string strings(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += ',';
        out += string(texts[i]);
    }
    return out + ']';
}

namespace {

template <typename Members>
std::string object_of(const Members& members) {
    std::string out = "{";
    for (const auto& [name, value] : members) {
        if (out.size() > 1) out += ',';
        out += string(name);
        out += ':';
        out += value;
    }
    return out + '}';
}

}  // namespace

std::string object(std::initializer_list<std::pair<std::string_view, std::string>> members) {
    return object_of(members);
}

std::string object(const std::vector<std::pair<std::string, std::string>>& members) { return object_of(members); }

std::string base64(std::string_view bytes) {
    constexpr const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const auto byte = [&](std::size_t k) { return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0U; };
        const unsigned group = byte(i) << 16U | byte(i + 1) << 8U | byte(i + 2);
        out += digits[(group >> 18U) & 63U];
        out += digits[(group >> 12U) & 63U];
        out += left > 1 ? digits[(group >> 6U) & 63U] : '=';
        out += left > 2 ? digits[group & 63U] : '=';
    }
    return out;
}

}  // namespace dz::json
