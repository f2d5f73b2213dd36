/*
 * Translates what a terminal sends into PC keys, from constant tables and without keeping state.
 * Keys that arrive as escape sequences are found by terminfo capability name or by literal bytes;
 * typed text is decoded from UTF-8 to a code point and then matched to a code page 437 byte. The
 * answer of shifted_keys_of selects the function-key table that capability_keys adds, and
 * utf8_code_point relies on utf8_length to judge the lead byte.
 */
#include "platform/keyboard/key_decoding.h"

#include <array>

#include "platform/keyboard/code_page_437.h"

namespace keyboard {

namespace {

// Character 0 marks the key as extended, and the scan code alone tells which one it is.
constexpr PcKey extended_key(uint8_t scan) {
    return PcKey{0, scan};
}
constexpr PcKey character_of(uint8_t code) {
    return PcKey{code, 0};
}

// Capabilities with the same meaning under both numberings; kf11 and above depend on ShiftedKeys
// and are kept out. The array size must grow with the rows: a size too large compiles but leaves
// empty entries at the end.
constexpr std::array<CapabilityKey, 21> common_keys = {{
    {"kf1", extended_key(f1)},         {"kf2", extended_key(f2)},
    {"kf3", extended_key(f3)},         {"kf4", extended_key(f4)},
    {"kf5", extended_key(f5)},         {"kf6", extended_key(f6)},
    {"kf7", extended_key(f7)},         {"kf8", extended_key(f8)},
    {"kf9", extended_key(f9)},         {"kf10", extended_key(f10)},
    {"khome", extended_key(home)},     {"kend", extended_key(end)},
    {"kcuu1", extended_key(up)},       {"kcud1", extended_key(down)},
    {"kcub1", extended_key(left)},     {"kcuf1", extended_key(right)},
    {"kpp", extended_key(page_up)},    {"knp", extended_key(page_down)},
    {"kcbt", extended_key(shift_tab)}, {"kbs", character_of(8)},
    {"kent", character_of(13)},
}};

// Extended capabilities: terminfo holds them only as user-defined names.
constexpr std::array<CapabilityKey, 2> extended_keys = {{
    {"kHOM5", extended_key(ctrl_home)},
    {"kEND5", extended_key(ctrl_end)},
}};

// Shift-F1 to Shift-F10 counted on after twelve plain function keys: kf13 is 12 + 1, so Shift-F1.
constexpr std::array<CapabilityKey, 10> shifted_function_keys = {{
    {"kf13", extended_key(shift_f1)},
    {"kf14", extended_key(shift_f2)},
    {"kf15", extended_key(shift_f3)},
    {"kf16", extended_key(shift_f4)},
    {"kf17", extended_key(shift_f5)},
    {"kf18", extended_key(shift_f6)},
    {"kf19", extended_key(shift_f7)},
    {"kf20", extended_key(shift_f8)},
    {"kf21", extended_key(shift_f9)},
    {"kf22", extended_key(shift_f10)},
}};

// Here the shifted keys follow ten plain ones, so kf13 is 10 + 3, Shift-F3, where the other table
// has Shift-F1. The two tables contradict each other and must not be used together.
constexpr std::array<CapabilityKey, 10> vt220_shifted_function_keys = {{
    {"kf11", extended_key(shift_f1)},
    {"kf12", extended_key(shift_f2)},
    {"kf13", extended_key(shift_f3)},
    {"kf14", extended_key(shift_f4)},
    {"kf15", extended_key(shift_f5)},
    {"kf16", extended_key(shift_f6)},
    {"kf17", extended_key(shift_f7)},
    {"kf18", extended_key(shift_f8)},
    {"kf19", extended_key(shift_f9)},
    {"kf20", extended_key(shift_f10)},
}};

// Modified keys in xterm's form (parameter 2 Shift, 5 Control) and in the older forms that
// some entries still describe (SS3 2 P, CSI 11;2 ~), rxvt's Ctrl-Home and Ctrl-End, and the
// cursor keys of both cursor-key modes, which some terminals send whatever the application asked
// for.
constexpr std::array<SequenceKey, 39> sequences = {{
    {"\033[1;2P", extended_key(shift_f1)},  {"\033[1;2Q", extended_key(shift_f2)},
    {"\033[1;2R", extended_key(shift_f3)},  {"\033[1;2S", extended_key(shift_f4)},
    {"\033[15;2~", extended_key(shift_f5)}, {"\033[17;2~", extended_key(shift_f6)},
    {"\033[18;2~", extended_key(shift_f7)}, {"\033[19;2~", extended_key(shift_f8)},
    {"\033[20;2~", extended_key(shift_f9)}, {"\033[21;2~", extended_key(shift_f10)},
    {"\033O2P", extended_key(shift_f1)},    {"\033O2Q", extended_key(shift_f2)},
    {"\033O2R", extended_key(shift_f3)},    {"\033O2S", extended_key(shift_f4)},
    {"\033[11;2~", extended_key(shift_f1)}, {"\033[12;2~", extended_key(shift_f2)},
    {"\033[13;2~", extended_key(shift_f3)}, {"\033[14;2~", extended_key(shift_f4)},
    {"\033[1;5H", extended_key(ctrl_home)}, {"\033[1;5F", extended_key(ctrl_end)},
    {"\033[7^", extended_key(ctrl_home)},   {"\033[8^", extended_key(ctrl_end)},
    {"\033[Z", extended_key(shift_tab)},    {"\033[A", extended_key(up)},
    {"\033[B", extended_key(down)},         {"\033[C", extended_key(right)},
    {"\033[D", extended_key(left)},         {"\033OA", extended_key(up)},
    {"\033OB", extended_key(down)},         {"\033OC", extended_key(right)},
    {"\033OD", extended_key(left)},         {"\033[H", extended_key(home)},
    {"\033[F", extended_key(end)},          {"\033OH", extended_key(home)},
    {"\033OF", extended_key(end)},          {"\033[1~", extended_key(home)},
    {"\033[4~", extended_key(end)},         {"\033[5~", extended_key(page_up)},
    {"\033[6~", extended_key(page_down)},
}};

// A row overrides the general rules of character_key, which looks here first.
struct CharacterCase {
    char32_t code_point;
    PcKey key;
};

// ASCII control characters whose PC key differs from the character itself.
constexpr std::array<CharacterCase, 2> control_changes = {{
    {0x7F, character_of(8)},   // DEL: the Backspace key of most terminals
    {0x0A, character_of(13)},  // line feed: Enter where the terminal translates it
}};

}  // namespace

// Compares the whole kf13 sequence with the seven-bit and eight-bit forms of CSI 25 ~. Anything
// else, an empty text included, selects f13_to_f22.
ShiftedKeys shifted_keys_of(std::string_view f13_sequence) {
    // The second literal is split because a hex escape takes in every hex digit after it: unsplit,
    // the 2 and 5 would become part of \x9b.
    constexpr std::string_view vt220_f13[] = {"\033[25~",
                                              "\x9b"
                                              "25~"};
    for (std::string_view f13 : vt220_f13) {
        if (f13_sequence == f13) return ShiftedKeys::f11_to_f20;
    }
    return ShiftedKeys::f13_to_f22;
}

// Gives 21 + 2 + 10 = 33 entries, with no capability name twice.
std::vector<CapabilityKey> capability_keys(ShiftedKeys shifted) {
    std::vector<CapabilityKey> keys(common_keys.begin(), common_keys.end());
    keys.insert(keys.end(), extended_keys.begin(), extended_keys.end());
    // Both tables need the same length, as the conditional binds one reference to either array
    // type.
    const auto& shifted_keys =
        shifted == ShiftedKeys::f11_to_f20 ? vt220_shifted_function_keys : shifted_function_keys;
    keys.insert(keys.end(), shifted_keys.begin(), shifted_keys.end());
    return keys;
}

// The span refers to a static table, so it stays valid for the whole run. Several sequences may
// give one key: Shift-F1 has three.
std::span<const SequenceKey> sent_sequences() {
    return sequences;
}

// The exceptions must come before the ASCII rule, which would pass DEL and line feed through
// unchanged.
std::optional<PcKey> character_key(char32_t code_point) {
    for (const CharacterCase& change : control_changes) {
        if (change.code_point == code_point) return change.key;
    }
    if (code_point == 0) return std::nullopt;  // a zero byte would announce an extended key
    if (code_point < 0x80) return character(static_cast<uint8_t>(code_point));
    // For example, U+00E9 gives byte 82h. A character outside the code page gives no key.
    if (auto byte = byte_of(code_point)) return character(*byte);
    return std::nullopt;
}

// The length of the whole sequence that a lead byte announces, itself included, or 0 when no
// sequence can start with it: E2h gives 3, 80h gives 0.
int utf8_length(uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xC2) return 0;  // a continuation byte, or the start of an overlong form
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    // F4h is the last possible lead, since F5h would begin at 140000h, above the Unicode limit of
    // 10FFFFh.
    if (lead < 0xF5) return 4;
    return 0;
}

bool utf8_continuation(uint8_t byte) {
    // Continuation bytes have 10 as their top two bits, which is the range 80h to BFh.
    return (byte & 0xC0) == 0x80;
}

// Decodes exactly one character: a cut-off sequence and one with bytes after it are both refused.
std::optional<char32_t> utf8_code_point(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    auto lead = static_cast<uint8_t>(bytes[0]);
    int length = utf8_length(lead);
    if (length == 0 || static_cast<std::size_t>(length) != bytes.size()) return std::nullopt;
    if (length == 1) return lead;
    // Both arrays are indexed by length, 2 to 4 here; the first two entries only fill the places.
    constexpr char32_t lead_bits[] = {0, 0, 0x1F, 0x0F, 0x07};
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t code = lead & lead_bits[length];
    for (int i = 1; i < length; ++i) {
        auto byte = static_cast<uint8_t>(bytes[i]);
        if (!utf8_continuation(byte)) return std::nullopt;
        // Each continuation byte adds six bits: E2 82 AC goes from 2h to 82h to 20ACh, the euro
        // sign.
        code = (code << 6) | (byte & 0x3F);
    }
    // Refuses overlong forms, such as E0 80 AF, which yields 2Fh though three bytes start at 800h.
    // F4 90 80 80 yields 110000h and fails the upper limit.
    if (code < smallest[length] || code > 0x10FFFF) return std::nullopt;
    // Surrogates are halves of UTF-16 pairs, not characters; ED A0 80 would give D800h.
    if (code >= 0xD800 && code <= 0xDFFF) return std::nullopt;
    return code;
}

}  // namespace keyboard
