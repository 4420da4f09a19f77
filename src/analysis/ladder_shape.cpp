// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/ladder_shape.h"

#include "analysis/price_path.h"
#include "core/fields.h"
#include "core/ladder.h"
#include "core/parse.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace dz {
namespace {

// Powers of ten by their exponent, 10^0 to 10^18, the last that a signed 64-bit integer holds. An
// index must stay within 0 to 18.
constexpr std::array<std::int64_t, 19> powers_of_ten{1,
                                                     10,
                                                     100,
                                                     1000,
                                                     10000,
                                                     100000,
                                                     1000000,
                                                     10000000,
                                                     100000000,
                                                     1000000000,
                                                     10000000000,
                                                     100000000000,
                                                     1000000000000,
                                                     10000000000000,
                                                     100000000000000,
                                                     1000000000000000,
                                                     10000000000000000,
                                                     100000000000000000,
                                                     1000000000000000000};

// A decimal as its digits and their scale: 1.25 is 125 at 2.
struct decimal {
    // The number without its point and with its sign: -1.25 keeps -125 here.
    std::int64_t digits = 0;
    // How many of the digits stand after the point: the value is digits / 10^scale.
    std::int32_t scale = 0;
};

// The decimal a text the figures' reader took is, exactly, to at most
// `most` decimals: the digits past them are dropped, which rounding to
// fewer places than `most` never needs. The figures read here are below
// 10,000, so the digits fit in 64 bits.
decimal decimal_of(std::string_view text, std::int32_t most) {
    // Digits gather as a magnitude; the sign is put on at the end, after the trailing zeros are
    // gone.
    decimal d;
    bool after_point = false;
    for (const char c : trimmed(text)) {
        if (c == '.') {
            after_point = true;
        } else if (c >= '0' && c <= '9' && (!after_point || d.scale < most)) {
            // A digit after the point also raises the scale, so 0.05 read to 2 decimals ends as 5
            // at 2: the leading zeros change only the scale.
            d.digits = d.digits * 10 + (c - '0');
            if (after_point) ++d.scale;
        }
    }
    // Trailing zeros say nothing: 1.50 is the factor 1.5.
    while (d.scale > 0 && d.digits % 10 == 0) {
        // Digits and scale go down together, so the value stays as it is. The loop stops at scale
        // 0, so the zeros of a whole number such as 20 stay, and 0.00 ends as 0 at 0.
        d.digits /= 10;
        --d.scale;
    }
    if (trimmed(text).starts_with('-')) d.digits = -d.digits;
    return d;
}

// A decimal rounded to `places` places, halves away from 0, as a count of
// those places: 0.015 to 2 places is 2.
std::int64_t rounded_to(const decimal& d, std::int32_t places) {
    // With no more decimals than asked for nothing is rounded, only scaled up: 5 at scale 0 to 1
    // place is 50.
    if (d.scale <= places) return d.digits * powers_of_ten[static_cast<std::size_t>(places - d.scale)];
    const std::int64_t unit = powers_of_ten[static_cast<std::size_t>(d.scale - places)];
    const std::int64_t magnitude = (d.digits < 0 ? -d.digits : d.digits);
    // Half a unit is added to the magnitude, as integer division cuts towards 0 and would
    // otherwise treat the two signs differently. -0.25 to 1 place: the unit is 10, (25 + 5) / 10
    // is 3, and the sign makes it -3.
    const std::int64_t away = (magnitude + unit / 2) / unit;
    return d.digits < 0 ? -away : away;
}

// True when the text reads as a figure within the bounds. The shape's readers use the double for
// the range alone; the digits they keep come from decimal_of on the same text.
bool read_figure(const std::string& text, double& out, double lower, double upper) {
    return read_path_figure(text, out, lower, upper) == field_ok;
}

// Where two options of one kind are given: the second, and the first.
using given_option = std::pair<const std::optional<std::string>*, const char*>;
// Goes through the options in the order of the list, not in the order they were typed, and stops
// at the second one found. None when at most one is given.
std::optional<std::pair<const char*, const char*>> two_given(std::initializer_list<given_option> options) {
    const char* first = nullptr;
    for (const auto& [text, option] : options) {
        // The test is on the optional, not on its text: an option with an empty text still counts
        // as given.
        if (!*text) continue;
        if (first != nullptr) return std::pair{option, first};
        first = option;
    }
    return std::nullopt;
}

// A comma-separated list of figures, each read by `one`; none where an
// entry is refused, the list is empty or longer than its bound.
template <typename One>
std::optional<std::vector<std::int64_t>> read_list(const std::string& text, One one) {
    // An empty text still makes one entry, the empty one, and so does a trailing comma; both are
    // handed to `one` to judge. A list that is returned therefore has at least one entry, which
    // the "last repeated" lookups rely on.
    std::vector<std::int64_t> entries;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        const std::string entry = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const std::optional<std::int64_t> value = one(entry);
        // The size is tested before the entry is added, so exactly longest_shape_list entries pass
        // and one more refuses the whole list.
        if (!value || entries.size() == longest_shape_list) return std::nullopt;
        entries.push_back(*value);
        if (comma == std::string::npos) return entries;
        from = comma + 1;
    }
}

// An unsigned integer in base 10^9 words, least significant first: a
// step grown by a factor F^(k - 2) is worked out exactly, so that a half
// tenth of a pip rounds away from 0 as the decimal it is. Pipstarter in
// hundredths times a factor of up to 18 digits, 18 times over, has at most
// 329 digits: 37 words, held in place.
class decimal_words {
public:
    explicit decimal_words(std::uint64_t value) {
        // The body runs before the test, so 0 is held as one word of 0 and size_ is at least 1
        // from here on.
        do {
            words_[size_++] = static_cast<std::uint32_t>(value % base);
            value /= base;
        } while (value != 0);
    }
    // this = this * factor, for a factor below 10^18 (two words of its own).
    void multiply(std::uint64_t factor) {
        // The factor is split into two words, and both partial products are summed in one pass:
        // word i takes word i times the low part and word i - 1 times the high part. For 5 times
        // 2000000003 the low part is 3 and the high part 2: word 0 becomes 15, word 1 becomes 10,
        // which reads 10000000015.
        const std::uint64_t low = factor % base;
        const std::uint64_t high = factor / base;
        std::uint64_t carry_low = 0;   // into word i, from the low word's products
        std::uint64_t carry_high = 0;  // into word i, from the high word's products at i - 1
        std::uint64_t previous = 0;    // word i - 1 as it was
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t word = words_[i];
            // The product is below 10^18 and the other terms are each near 10^9 at most, so the
            // sum fits in 64 bits. It takes carry_high as the word before left it, so this line
            // must come before the next one renews it.
            const std::uint64_t t = word * low + carry_low + previous * high % base + carry_high;
            carry_high = previous * high / base;
            words_[i] = static_cast<std::uint32_t>(t % base);
            carry_low = t / base;
            // The word as it was before this pass: words_[i] has already been overwritten, and the
            // next word's high product needs the old value.
            previous = word;
        }
        // The last word's high product and the carries make up to two more words.
        std::uint64_t rest = carry_low + previous * high % base + carry_high;
        // The part of the last high product that belongs one word further up. The loop adds to it
        // what `rest` carries beyond one word, then pushes both words; those that turn out 0 are
        // trimmed after it.
        std::uint64_t top = previous * high / base;
        for (int extra = 0; extra < 2; ++extra) {
            top += rest / base;
            push(rest % base);
            rest = top;
            top = 0;
        }
        while (size_ > 1 && words_[size_ - 1] == 0) --size_;
    }
    // The value divided by 10^n, rounded down; it must fit in 63 bits.
    std::int64_t divided_by_ten_to(std::int32_t n) const {
        // The odd digits by a long division, then the whole words dropped.
        const auto divisor = static_cast<std::uint64_t>(powers_of_ten[static_cast<std::size_t>(n % 9)]);
        // Dividing by 10^n is done as 10^(n % 9) by long division and 10^9 for each whole word
        // dropped. For 25000000000 and n = 10 the divisor is 10 and one word is dropped: the upper
        // word 25 gives 2, rest 5, and the lower word is left out, so the answer is 2.
        const auto dropped = static_cast<std::size_t>(n / 9);
        std::uint64_t rest = 0;
        std::uint64_t value = 0;
        for (std::size_t i = size_; i-- > 0;) {
            // The rest is below the divisor, at most 10^8, so rest times base stays far within 64
            // bits.
            const std::uint64_t t = rest * base + words_[i];
            rest = t % divisor;
            if (i >= dropped) value = value * base + t / divisor;
        }
        // Leading words that divide to 0 add nothing to the value, so only the quotient itself has
        // to fit, not the number it came from.
        return static_cast<std::int64_t>(value);
    }

private:
    // Adds a word at the most significant end, and throws where the array is full instead of
    // writing past it.
    void push(std::uint64_t word) {
        if (size_ == words_.size()) throw std::range_error("decimal_words: beyond its capacity");
        words_[size_++] = static_cast<std::uint32_t>(word);
    }
    // A word below 10^9 fits in 32 bits and the product of two fits in 64 with room for the
    // carries.
    static constexpr std::uint64_t base = 1000000000;
    // Room beyond the largest value is needed, as multiply pushes two words before it trims those
    // that are 0.
    std::array<std::uint32_t, 40> words_{};
    std::size_t size_ = 0;
};

// The steps of orders 2 to max orders, in tenths of a pip. A factor's
// steps are pipstarter times F^(k - 2), halves away from 0.
std::vector<std::int64_t> steps_of(const ladder_inputs& run, const ladder_shape& shape) {
    // Entry i is the step between orders i + 1 and i + 2, so there is one step fewer than orders,
    // and none for a ladder of one order.
    std::vector<std::int64_t> steps;
    const std::int64_t pipstarter = std::int64_t{run.pipstarter} * 10;
    decimal_words grown(static_cast<std::uint64_t>(run.pipstarter) * 100);  // in hundredths of a pip
    for (std::int32_t k = 2; k <= run.maxorders; ++k) {
        switch (shape.step) {
            case ladder_shape::step_kind::report:
                steps.push_back(pipstarter);
                break;
            case ladder_shape::step_kind::multiplier: {
                // Order 2's step is pipstarter itself, so the first product comes at order 3. The
                // product grows by the factor's bare digits and is never rounded; the decimals
                // they stand for are taken off in the division below, factor_scale of them for
                // each power.
                if (k > 2) grown.multiply(static_cast<std::uint64_t>(shape.factor_digits));
                // Cut down to hundredths, then rounded to tenths; the cut does no harm, as the
                // hundredths digit alone decides a half. 25 pips times 1.5: order 3 has 37500 / 10
                // = 3750, so 375 tenths, and order 4 has 562500 / 100 = 5625, so 563 tenths, 56.3
                // pips.
                steps.push_back((grown.divided_by_ten_to(shape.factor_scale * (k - 2)) + 5) / 10);
                break;
            }
            case ladder_shape::step_kind::add:
                // step_add is in tenths as pipstarter is here, and may be negative: the steps can
                // then fall to 0 or below, which shape_refusal looks for.
                steps.push_back(pipstarter + (k - 2) * shape.step_add);
                break;
            case ladder_shape::step_kind::list:
                // Orders past the end of the list take its last step. The list must not be empty,
                // or size() - 1 would wrap around.
                steps.push_back(
                    shape.steps[std::min<std::size_t>(static_cast<std::size_t>(k - 2), shape.steps.size() - 1)]);
                break;
        }
    }
    return steps;
}

// The inverse of decimal_of, with the separator the caller wants.
std::string decimal_text(const decimal& d, const std::string& separator) {
    std::string digits = std::to_string(d.digits < 0 ? -d.digits : d.digits);
    if (d.scale > 0) {
        // Padded so that at least one digit stands before the separator: 5 at scale 2 becomes 005,
        // then 0.05.
        if (digits.size() <= static_cast<std::size_t>(d.scale))
            digits.insert(0, static_cast<std::size_t>(d.scale) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(d.scale), separator);
    }
    return (d.digits < 0 ? "-" : "") + digits;
}

template <typename Text>
std::string listed(const std::vector<std::int64_t>& entries, Text text) {
    std::string words;
    for (std::size_t i = 0; i < entries.size(); ++i) words += (i > 0 ? ", " : "") + text(entries[i]);
    return words;
}

}  // namespace

// Two decimals are shown even when they are 0: 105 is 1.05 and 50 is 0.50. For counts of 0 or
// more, as a negative one would put its sign on the decimals too.
std::string hundredths_text(std::int64_t hundredths, const std::string& decimal) {
    const std::int64_t rest = hundredths % 100;
    return std::to_string(hundredths / 100) + decimal + std::to_string(rest / 10) + std::to_string(rest % 10);
}

// The factor as it was read, without trailing zeros: 1.50 shows as 1.5.
std::string factor_text(const ladder_shape& shape, const std::string& decimal) {
    return decimal_text({shape.factor_digits, shape.factor_scale}, decimal);
}

// Nothing is returned in two cases that the refusal tells apart: it is empty when no option was
// given, and filled when one was refused. The step options are read first, then the lot options,
// then the cap, and the first problem found ends the reading. Whether the steps suit a given
// ladder is left to shape_refusal, which knows its pipstarter and orders.
std::optional<ladder_shape> read_ladder_shape(const shape_texts& texts, std::optional<path_refusal>& refusal) {
    refusal.reset();
    if (!texts.any()) return std::nullopt;
    const auto refuse = [&refusal](const char* option, const std::string& text, const char* wanted) {
        refusal = path_refusal{option, path_refusal::reason::unreadable, text, wanted, {}, {}};
        return std::optional<ladder_shape>();
    };
    // One of each kind: a second would silently replace the first.
    const auto twice = [&refusal](const char* option, const char* first, const char* what) {
        refusal = path_refusal{option, path_refusal::reason::both_given, {}, {}, first, what};
        return std::optional<ladder_shape>();
    };
    // Rounded as the decimals typed, halves away from 0: 0.015 is 0.02,
    // though the double nearest it is below it.
    const auto tenths = [](const std::string& text, double lower, double upper) -> std::optional<std::int64_t> {
        double value = 0;
        if (!read_figure(text, value, lower, upper)) return std::nullopt;
        // Two decimals are enough for rounding to one, since the digit after the last kept
        // decides: 1.25 is 125 at 2 and becomes 13 tenths.
        return rounded_to(decimal_of(text, 2), 1);
    };
    const auto hundredths = [](const std::string& text) -> std::optional<std::int64_t> {
        double value = 0;
        // The bounds are put to the figure as typed, before it is rounded to hundredths.
        if (!read_figure(text, value, 0.01, largest_shape_lot)) return std::nullopt;
        return rounded_to(decimal_of(text, 3), 2);
    };
    ladder_shape shape;
    // Checked before any of the texts is read, so two step options are refused as such even where
    // one of them is also unreadable.
    if (const auto two = two_given(
            {{&texts.step_multiplier, "step-multiplier"}, {&texts.step_add, "step-add"}, {&texts.steps, "steps"}}))
        return twice(two->first, two->second, "the ladder takes one step option");
    if (texts.step_multiplier) {
        double factor = 0;
        // Its digits as typed, to 17 decimals: a factor is a decimal, and its
        // powers are worked out as one.
        const bool read = read_figure(*texts.step_multiplier, factor, 1, largest_step_multiplier);
        const decimal d = read ? decimal_of(*texts.step_multiplier, 17) : decimal{};
        // Above 1 is decided on the digits: 1.5 is 15 against 10 and passes, 1.0 is 1 against 1
        // and does not. The double could not tell 1.00000000000000001 from 1.
        if (!read || !(d.digits > powers_of_ten[static_cast<std::size_t>(d.scale)]))
            return refuse("step-multiplier", *texts.step_multiplier, "a factor above 1 and at most 3");
        shape.step = ladder_shape::step_kind::multiplier;
        shape.factor_digits = d.digits;
        shape.factor_scale = d.scale;
    } else if (texts.step_add) {
        const std::optional<std::int64_t> add = tenths(*texts.step_add, -largest_step_add, largest_step_add);
        // The test is for a missing value, not for 0: an addition of 0 is taken.
        if (!add) return refuse("step-add", *texts.step_add, "a number of pips from -1000 to 1000");
        shape.step = ladder_shape::step_kind::add;
        shape.step_add = *add;
    } else if (texts.steps) {
        const auto steps =
            read_list(*texts.steps, [&](const std::string& entry) { return tenths(entry, 1, largest_listed_step); });
        if (!steps) return refuse("steps", *texts.steps, "at most 19 steps of 1 to 10000 pips, comma-separated");
        shape.step = ladder_shape::step_kind::list;
        shape.steps = *steps;
    }

    if (const auto two = two_given({{&texts.booster_every, "booster-every"},
                                    {&texts.lot_add, "lot-add"},
                                    {&texts.lot_sum, "lot-sum"},
                                    {&texts.lots, "lots"}}))
        return twice(two->first, two->second, "the ladder takes one lot option");
    if (texts.booster_every) {
        std::int32_t every = 0;
        if (read_int_field(*texts.booster_every, 1, 19, every) != field_ok)
            return refuse("booster-every", *texts.booster_every, "a number of orders from 1 to 19");
        shape.lot = ladder_shape::lot_kind::every;
        // The booster then acts once in this many orders; see how shaped_orders divides the
        // order's index by it.
        shape.every = every;
    } else if (texts.lot_add) {
        const std::optional<std::int64_t> add = hundredths(*texts.lot_add);
        if (!add || *add < 1) return refuse("lot-add", *texts.lot_add, "a lot from 0.01 to 100");
        shape.lot = ladder_shape::lot_kind::add;
        shape.lot_add = *add;
    } else if (texts.lot_sum) {
        // A switch: that it is given is enough, and its text is not read.
        shape.lot = ladder_shape::lot_kind::sum;
    } else if (texts.lots) {
        const auto lots = read_list(*texts.lots, hundredths);
        if (!lots || std::any_of(lots->begin(), lots->end(), [](std::int64_t lot) { return lot < 1; }))
            return refuse("lots", *texts.lots, "at most 19 lots of 0.01 to 100, comma-separated");
        shape.lot = ladder_shape::lot_kind::list;
        shape.lots = *lots;
    }
    // The cap is no lot option of its own kind: it goes with any of those above, or alone with the
    // report's lots.
    if (texts.max_lot) {
        const std::optional<std::int64_t> most = hundredths(*texts.max_lot);
        if (!most || *most < 1) return refuse("max-lot", *texts.max_lot, "a lot from 0.01 to 100");
        shape.max_lot = *most;
    }
    // A kind with no option given keeps the value a new ladder_shape starts with.
    return shape;
}

std::vector<std::int64_t> level_lot_hundredths(const ladder_inputs& run) {
    std::vector<std::int64_t> level_lots;
    // A negative number of orders is taken as 0 here, as the cast would turn it into a huge size.
    level_lots.reserve(static_cast<std::size_t>(std::max(run.maxorders, 0)));
    // Rounded, not cut: 0.29 * 100 comes out just below 29 in doubles, and a cast would make it
    // 28.
    walk_levels(run, [&](std::int32_t, double lot, double, double) { level_lots.push_back(std::llround(lot * 100)); });
    return level_lots;
}

void report_orders(const std::vector<std::int64_t>& level_lots, std::int32_t pipstarter,
                   std::vector<shaped_order>& out) {
    // The caller's vector is emptied and filled again, so one vector can serve many calls without
    // a new allocation each time.
    out.clear();
    out.reserve(level_lots.size());
    std::int64_t opens = 0;
    for (std::size_t i = 0; i < level_lots.size(); ++i) {
        // The first order opens at 0 and each later one a pipstarter further, in tenths of a pip:
        // 20 pips give 0, 200, 400. Widened to 64 bits before the product.
        if (i > 0) opens += std::int64_t{pipstarter} * 10;
        out.push_back({opens, level_lots[i]});
    }
}

// The orders with their opening distance from the first, in tenths of a pip, and their lot in
// hundredths. Without a shape they are the report's own. With one, the steps are summed up and
// each lot is derived from the report's level lots or from the shape's list.
std::vector<shaped_order> shaped_orders(const ladder_inputs& run, const std::optional<ladder_shape>& shape) {
    std::vector<shaped_order> orders;
    const std::vector<std::int64_t> level_lots = level_lot_hundredths(run);
    if (!shape) {
        report_orders(level_lots, run.pipstarter, orders);
        return orders;
    }
    orders.reserve(level_lots.size());
    const std::vector<std::int64_t> steps = steps_of(run, *shape);
    std::int64_t opens = 0;
    for (std::int32_t k = 1; k <= run.maxorders; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        shaped_order o;
        // Order k opens one step beyond order k - 1, and order 2's step is entry 0, hence i - 1.
        if (k > 1) opens += steps[i - 1];
        o.opens_tenths = opens;
        std::int64_t lot = level_lots[i];
        switch (shape->lot) {
            case ladder_shape::lot_kind::report:
                break;
            case ladder_shape::lot_kind::every:
                // Every group of `every` orders shares one of the report's levels: with 3, orders
                // 1 to 3 take the lot of level 1 and order 4, at index 3, that of level 2. The
                // quotient never exceeds i, so it stays within the level lots.
                lot = level_lots[i / static_cast<std::size_t>(shape->every)];
                break;
            case ladder_shape::lot_kind::add:
                // Counted from the first lot, not from the order before: 0.01 with 0.02 added
                // gives order 3 a lot of 1 + 2 * 2 = 5 hundredths.
                lot = level_lots[0] + (k - 1) * shape->lot_add;
                break;
            case ladder_shape::lot_kind::sum:
                // The sum of the two before as they were, before the cap:
                // a sequence that only grows caps alike either way.
                lot = k <= 2 ? level_lots[0] : orders[i - 1].lot_hundredths + orders[i - 2].lot_hundredths;
                break;
            case ladder_shape::lot_kind::list:
                // Orders past the end of the list take its last lot, as the steps do.
                lot = shape->lots[std::min(i, shape->lots.size() - 1)];
                break;
        }
        o.lot_hundredths = lot;
        orders.push_back(o);
    }
    // The cap comes after the loop and holds for the report's lots as well. Sums of 1, 1, 2, 3, 5
    // under a cap of 3 become 1, 1, 2, 3, 3.
    if (shape->max_lot)
        for (shaped_order& o : orders) o.lot_hundredths = std::min(o.lot_hundredths, *shape->max_lot);
    return orders;
}

// Names the first step below 1 pip, or gives none when the shape fits this ladder. It depends on
// the number of orders: 20 pips less 5 each time gives steps of 20, 15, 10, 5 and 0, so five
// orders pass and a sixth is refused.
std::optional<std::string> shape_refusal(const ladder_inputs& run, const ladder_shape& shape) {
    const std::vector<std::int64_t> steps = steps_of(run, shape);
    const auto small = std::find_if(steps.begin(), steps.end(), [](std::int64_t step) { return step < 10; });
    if (small == steps.end()) return std::nullopt;
    // Entry 0 is the step of order 2, hence the 2 added to the position.
    return "the step of order " + std::to_string(small - steps.begin() + 2) + " would be " + tenths_text(*small) +
           " pips: a step is at least 1 pip";
}

std::string tenths_text(std::int64_t tenths, const std::string& decimal) {
    // The sign is written apart, as -5 / 10 is 0 in integers and would lose it: -5 becomes -0.5. A
    // whole number gets no decimals, so 250 is 25.
    const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
    std::string text = tenths < 0 ? "-" : "";
    text.append(std::to_string(magnitude / 10));
    if (magnitude % 10 != 0) text += decimal + std::to_string(magnitude % 10);
    return text;
}

// One line of words for the whole shape: the steps first, then the lots, then the cap where there
// is one.
std::string shape_words(const ladder_shape& shape, std::int32_t pipstarter_pips, const std::string& decimal) {
    const std::string pipstarter = std::to_string(pipstarter_pips);
    const auto pips = [&decimal](std::int64_t tenths) { return tenths_text(tenths, decimal); };
    const auto lot = [&decimal](std::int64_t hundredths) { return hundredths_text(hundredths, decimal); };
    std::string words;
    switch (shape.step) {
        case ladder_shape::step_kind::report:
            words = "steps of " + pipstarter + " pips, as the report's";
            break;
        case ladder_shape::step_kind::multiplier:
            words = "steps × " + factor_text(shape, decimal) + " from " + pipstarter + " pips";
            break;
        case ladder_shape::step_kind::add:
            // The sign stands in the words, so the number after it is given without its own.
            words = "steps " + std::string(shape.step_add < 0 ? "− " : "+ ") +
                    pips(shape.step_add < 0 ? -shape.step_add : shape.step_add) + " pips from " + pipstarter + " pips";
            break;
        case ladder_shape::step_kind::list:
            words = "steps of " + listed(shape.steps, pips) + " pips" +
                    (shape.steps.size() > 1 ? ", the last repeated" : "");
            break;
    }
    switch (shape.lot) {
        case ladder_shape::lot_kind::report:
            words += ", the report's lots";
            break;
        case ladder_shape::lot_kind::every:
            // A booster at each order is the report's own ladder, as index / 1 is the index, and
            // is worded so.
            words += shape.every == 1
                         ? std::string(", the report's lots")
                         : ", the report's lots, the booster every " + std::to_string(shape.every) + " orders";
            break;
        case ladder_shape::lot_kind::add:
            words += ", lots + " + lot(shape.lot_add) + " from the report's first";
            break;
        case ladder_shape::lot_kind::sum:
            words += ", lots the sum of the two before";
            break;
        case ladder_shape::lot_kind::list:
            // With a single entry there is no last one to tell apart, so the words about repeating
            // are left out.
            words += ", lots " + listed(shape.lots, lot) + (shape.lots.size() > 1 ? ", the last repeated" : "") +
                     ", in place of the starting lot and booster";
            break;
    }
    if (shape.max_lot) words += ", at most " + lot(*shape.max_lot);
    return words;
}

}  // namespace dz
