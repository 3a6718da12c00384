// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/keys.h"

#include "app/app.h"
#include "engine/engine.h"
#include "entry/entry.h"
#include "panel/panel.h"

namespace vantoro {

namespace {

// ARRAY indexes the window's array field by the int it is handed, which is the index stored beside
// it in the row's element reference; SINGLE ignores that int, and its rows store -1.
#define SINGLE(m) [](MainWindowElements &u, int) -> Element & { return u.m; }
#define ARRAY(m) [](MainWindowElements &u, int i) -> Element & { return u.m[size_t(i)]; }

// The table reads best as rows, one key each, so the layout below is by hand.
// clang-format off
template <int D>
void digitAction(Calculator &c) { key_down(c, D); }
// One instantiation per operator index gives each row a plain function of Calculator& with the
// index fixed, the same shape as Kanma_Down or HMS_Down.
template <int I>
void operatorAction(Calculator &c) { Enzan_Down(c, I); }
// The same for the unit keys: unitAction<0> is H_Down(c, 0), the hours amount.
template <int U>
void unitAction(Calculator &c) { H_Down(c, U); }

// These are the pictures a face returns to on release. Wide is used for the two Mode_key faces
// (convert and auto/unit), and Narrow for every other key with a face.
constexpr Picture Narrow = Picture::Key_Off, Wide = Picture::L_Key_Off;

// Each digit gets its own push code, DigitBase + D. The keypad codes are taken as consecutive from
// Numpad0, and the script character is the digit itself.
template <int D>
constexpr KeyRow digit(const char *spoken, const char *keyboardName)
{
    return {.id = digitKey(D), .pushCode = KeyCode::DigitBase + D, .keyboard = {Vk::Numpad0 + D, 0}, .script = char('0' + D),
            .released = Narrow, .spokenName = spoken, .keyboardName = keyboardName,
            .region = {"Key", D, ARRAY(Key)}, .face = {"Tenkey", D, ARRAY(Tenkey)}, .legend = {"Key_NumOn", D, ARRAY(Key_NumOn)},
            .action = digitAction<D>};
}

template <int I>
constexpr KeyRow op(int vk, char script, const char *spoken, const char *keyboardName)
{
    return {.id = operatorKey(I), .pushCode = KeyCode::Enzan, .keyboard = {vk, 0}, .script = script, .keyboardNeedsEnabled = true,
            .released = Narrow, .spokenName = spoken, .keyboardName = keyboardName,
            .region = {"Enzan", I, ARRAY(Enzan)}, .face = {"Enzan_key", I, ARRAY(Enzan_key)}, .legend = {"Enzan_Label", I - 1, ARRAY(Enzan_Label)},
            .action = operatorAction<I>};
}

// The three units share KeyCode::H and are released together. Their legends are Enzan_Label[8 +
// U], after root (4), percent (5), clear entry (6) and all clear (7).
template <int U>
constexpr KeyRow unit(int vk, char script, const char *spoken, const char *keyboardName)
{
    return {.id = unitKey(U), .pushCode = KeyCode::H, .keyboard = {vk, 0}, .script = script, .keyboardNeedsEnabled = true,
            .released = Narrow, .spokenName = spoken, .keyboardName = keyboardName,
            .region = {"H", U, ARRAY(H)}, .face = {"H_key", U, ARRAY(H_key)}, .legend = {"Enzan_Label", 8 + U, ARRAY(Enzan_Label)},
            .action = unitAction<U>};
}

// The function row: a button and a keyboard key, no face; the element table places the
// button and gives it its font.
constexpr KeyRow function(KeyId id, int vk, const char *spoken, const char *keyboardName, ElementRef button,
                          void (*action)(Calculator &))
{
    // Function rows set only id, one keyboard code, names, button and action, with
    // keyboardForgetsPush on; no face, legend or released picture is given.
    return {.id = id, .keyboard = {vk, 0}, .keyboardForgetsPush = true, .spokenName = spoken, .keyboardName = keyboardName,
            .region = button, .action = action};
}

// In the order of KeyId. Spoken names are English; the window layer translates them.
constexpr std::array<KeyRow, 30> Table{{
    digit<0>(QT_TRANSLATE_NOOP("Key", "Zero"), QT_TRANSLATE_NOOP("Key", "Keypad 0")),
    digit<1>(QT_TRANSLATE_NOOP("Key", "One"), QT_TRANSLATE_NOOP("Key", "Keypad 1")),
    digit<2>(QT_TRANSLATE_NOOP("Key", "Two"), QT_TRANSLATE_NOOP("Key", "Keypad 2")),
    digit<3>(QT_TRANSLATE_NOOP("Key", "Three"), QT_TRANSLATE_NOOP("Key", "Keypad 3")),
    digit<4>(QT_TRANSLATE_NOOP("Key", "Four"), QT_TRANSLATE_NOOP("Key", "Keypad 4")),
    digit<5>(QT_TRANSLATE_NOOP("Key", "Five"), QT_TRANSLATE_NOOP("Key", "Keypad 5")),
    digit<6>(QT_TRANSLATE_NOOP("Key", "Six"), QT_TRANSLATE_NOOP("Key", "Keypad 6")),
    digit<7>(QT_TRANSLATE_NOOP("Key", "Seven"), QT_TRANSLATE_NOOP("Key", "Keypad 7")),
    digit<8>(QT_TRANSLATE_NOOP("Key", "Eight"), QT_TRANSLATE_NOOP("Key", "Keypad 8")),
    digit<9>(QT_TRANSLATE_NOOP("Key", "Nine"), QT_TRANSLATE_NOOP("Key", "Keypad 9")),
    op<1>(Vk::Add, '+', QT_TRANSLATE_NOOP("Key", "Plus"), QT_TRANSLATE_NOOP("Key", "Keypad +")),
    op<2>(Vk::Subtract, '-', QT_TRANSLATE_NOOP("Key", "Minus"), QT_TRANSLATE_NOOP("Key", "Keypad -")),
    op<3>(Vk::Multiply, '*', QT_TRANSLATE_NOOP("Key", "Times"), QT_TRANSLATE_NOOP("Key", "Keypad *")),
    op<4>(Vk::Divide, '/', QT_TRANSLATE_NOOP("Key", "Divided by"), QT_TRANSLATE_NOOP("Key", "Keypad /")),
    {.id = KeyId::Point, .pushCode = KeyCode::Kanma, .keyboard = {Vk::Decimal, 0}, .script = '.', .keyboardNeedsEnabled = true,
     .released = Narrow, .spokenName = QT_TRANSLATE_NOOP("Key", "Decimal point"), .keyboardName = QT_TRANSLATE_NOOP("Key", "Keypad ."),
     .region = {"kanma", -1, SINGLE(kanma)}, .face = {"Kanma_Key", -1, SINGLE(Kanma_Key)}, .legend = {"Kanma_label", -1, SINGLE(Kanma_label)},
     .action = Kanma_Down},
    {.id = KeyId::Equals, .pushCode = KeyCode::Eq, .keyboard = {Vk::Enter, Vk::End}, .script = '=', .keyboardNeedsEnabled = true,
     .released = Narrow, .spokenName = QT_TRANSLATE_NOOP("Key", "Equals"), .keyboardName = QT_TRANSLATE_NOOP("Key", "Enter"),
     .region = {"Eq", -1, SINGLE(Eq)}, .face = {"Eq_key", -1, SINGLE(Eq_key)}, .legend = {"Eq_label", -1, SINGLE(Eq_label)},
     .action = Eq_Down},
    {.id = KeyId::ClearEntry, .pushCode = KeyCode::Ce, .keyboard = {Vk::Delete, 0}, .script = 'c',
     .released = Narrow, .spokenName = QT_TRANSLATE_NOOP("Key", "Clear entry"), .keyboardName = QT_TRANSLATE_NOOP("Key", "Delete"),
     .region = {"Ce", -1, SINGLE(Ce)}, .face = {"Ce_Key", -1, SINGLE(Ce_Key)}, .legend = {"Enzan_Label", 6, ARRAY(Enzan_Label)},
     .action = Ce_Down},
    {.id = KeyId::AllClear, .pushCode = KeyCode::Ac, .keyboard = {Vk::Home, 0}, .script = 'a',
     .released = Narrow, .spokenName = QT_TRANSLATE_NOOP("Key", "All clear"), .keyboardName = QT_TRANSLATE_NOOP("Key", "Home"),
     .region = {"Ac", -1, SINGLE(Ac)}, .face = {"Ac_Key", -1, SINGLE(Ac_Key)}, .legend = {"Enzan_Label", 7, ARRAY(Enzan_Label)},
     .action = AC_DOWN},
    function(KeyId::Clock, Vk::T, QT_TRANSLATE_NOOP("Key", "Clock"), QT_TRANSLATE_NOOP("Key", "T"), {"NowTime", -1, SINGLE(NowTime)}, Nowtime_click),
    unit<0>(Vk::H, 'h', QT_TRANSLATE_NOOP("Key", "Hours"), QT_TRANSLATE_NOOP("Key", "H")),
    unit<1>(Vk::M, 'm', QT_TRANSLATE_NOOP("Key", "Minutes"), QT_TRANSLATE_NOOP("Key", "M")),
    unit<2>(Vk::S, 's', QT_TRANSLATE_NOOP("Key", "Seconds"), QT_TRANSLATE_NOOP("Key", "S")),
    {.id = KeyId::Convert, .pushCode = KeyCode::Hms, .keyboard = {Vk::Space, 0}, .script = ':', .keyboardNeedsEnabled = true,
     .released = Wide, .spokenName = QT_TRANSLATE_NOOP("Key", "Convert H:M:S to seconds"), .keyboardName = QT_TRANSLATE_NOOP("Key", "Space"),
     .region = {"hms", -1, SINGLE(hms)}, .face = {"Mode_key", 1, ARRAY(Mode_key)}, .legend = {"Mode_Key_Label", 1, ARRAY(Mode_Key_Label)},
     .action = HMS_Down},
    {.id = KeyId::Percent, .pushCode = KeyCode::Per, .keyboard = {Vk::P, 0}, .script = '%', .keyboardNeedsEnabled = true,
     .released = Narrow, .spokenName = QT_TRANSLATE_NOOP("Key", "Percent"), .keyboardName = QT_TRANSLATE_NOOP("Key", "P"),
     .region = {"PER", -1, SINGLE(PER)}, .face = {"Per_Key", -1, SINGLE(Per_Key)}, .legend = {"Enzan_Label", 5, ARRAY(Enzan_Label)},
     .action = Per_Down},
    {.id = KeyId::Root, .pushCode = KeyCode::Root, .keyboard = {Vk::R, 0}, .script = 'r', .keyboardNeedsEnabled = true,
     .released = Narrow, .spokenName = QT_TRANSLATE_NOOP("Key", "Square root"), .keyboardName = QT_TRANSLATE_NOOP("Key", "R"),
     .region = {"ROOT", -1, SINGLE(ROOT)}, .face = {"Root_key", -1, SINGLE(Root_key)}, .legend = {"Enzan_Label", 4, ARRAY(Enzan_Label)},
     .action = Root_Down},
    // The keyboard forgets this key once it has acted, so only its own key-up releases it.
    {.id = KeyId::AutoUnit, .pushCode = KeyCode::Unit, .keyboard = {Vk::U, 0}, .script = 'u', .keyboardNeedsEnabled = true, .keyboardForgetsPush = true,
     .released = Wide, .spokenName = QT_TRANSLATE_NOOP("Key", "Input mode switch"), .keyboardName = QT_TRANSLATE_NOOP("Key", "U"),
     .region = {"Unit_input", -1, SINGLE(Unit_input)}, .face = {"Mode_key", 0, ARRAY(Mode_key)}, .legend = {"Mode_Key_Label", 0, ARRAY(Mode_Key_Label)},
     .action = Unit_Down},
    function(KeyId::Copy, Vk::C, QT_TRANSLATE_NOOP("Key", "Copy value to clipboard"), QT_TRANSLATE_NOOP("Key", "C"), {"CLIP_COPY", -1, SINGLE(CLIP_COPY)}, CLIP_COPY_Click),
    function(KeyId::History, Vk::L, QT_TRANSLATE_NOOP("Key", "History list"), QT_TRANSLATE_NOOP("Key", "L"), {"His", -1, SINGLE(His)}, His_Click),
    function(KeyId::About, Vk::A, QT_TRANSLATE_NOOP("Key", "About Vantoro"), QT_TRANSLATE_NOOP("Key", "A"), {"About", -1, SINGLE(About)}, About_Click),
    function(KeyId::Quit, Vk::F, QT_TRANSLATE_NOOP("Key", "Quit"), QT_TRANSLATE_NOOP("Key", "F"), {"OFF", -1, SINGLE(OFF)}, OFF_Click),
}};

// clang-format on

#undef SINGLE
#undef ARRAY

// keyRow indexes Table by id, so each row must sit at the position of its own KeyId; this check
// turns a misplaced row into a compile error.
constexpr bool inIdOrder()
{
    for (size_t i = 0; i < Table.size(); ++i)
        if (size_t(Table[i].id) != i)
            return false;
    return true;
}
static_assert(inIdOrder(), "the key table lists the keys in the order of KeyId");

// Every key press looks its row up: the rows by keyboard code and by ASCII script character,
// the first row that has it, as a search of the table finds it. -1 for none. Both arrays
// cover every code and character the table has, so nothing else needs a search.
constexpr int KeyboardCodes = 256;
// Codes must fit RowByKeyboard's 256 places. 0 is allowed: every row but Equals carries it as the
// empty second code, and building the array skips it.
constexpr bool keyboardCodesInRange()
{
    for (const KeyRow &k : Table)
        for (int code : k.keyboard)
            if (code < 0 || code >= KeyboardCodes)
                return false;
    return true;
}
static_assert(keyboardCodesInRange(), "every keyboard code of the table has its place in RowByKeyboard");

// Script characters are ASCII and never upper-case: a script's letters are taken in either
// case by lower-casing them. No character beyond ASCII lower-cases to one of these (only
// U+0130 and U+212A lower-case to ASCII at all, to i and k).
constexpr bool scriptCharactersAscii()
{
    // An upper-case script could never match, because lookup lower-cases the pressed character. i
    // and k are refused so that no character beyond ASCII lower-cases onto a script, which lets
    // the ASCII array be the whole search.
    for (const KeyRow &k : Table)
        if (static_cast<unsigned char>(k.script) >= 128 || (k.script >= 'A' && k.script <= 'Z') || k.script == 'i'
            || k.script == 'k')
            return false;
    return true;
}
static_assert(scriptCharactersAscii(), "script characters are found through RowByScript alone");
// The rows are walked from last to first, so an earlier row overwrites a later one for the same
// code; the first row wins, as a forward search would. Enter and End both map to the Equals row.
constexpr std::array<qint8, KeyboardCodes> rowsByKeyboard()
{
    std::array<qint8, KeyboardCodes> rows{};
    rows.fill(-1);
    for (size_t i = Table.size(); i-- > 0;) {
        for (int code : Table[i].keyboard)
            if (code > 0 && code < KeyboardCodes)
                rows[size_t(code)] = qint8(i);
    }
    return rows;
}
constexpr auto RowByKeyboard = rowsByKeyboard();

constexpr char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
// Each ASCII character maps to the first row whose script equals its lower-cased form; 'H' and 'h'
// both give the hours row. Rows with a zero script are never matched, so character 0 finds none.
constexpr std::array<qint8, 128> rowsByScript()
{
    std::array<qint8, 128> rows{};
    rows.fill(-1);
    for (int ch = 0; ch < 128; ++ch) {
        for (size_t i = 0; i < Table.size(); ++i) {
            if (Table[i].script != 0 && asciiLower(char(ch)) == Table[i].script) {
                rows[size_t(ch)] = qint8(i);
                break;
            }
        }
    }
    return rows;
}
constexpr auto RowByScript = rowsByScript();

// A script presses a key's own keyboard key; the command-line tool takes the row it has for
// the row that keyboard code finds.
constexpr bool scriptKeysFindTheirRows()
{
    // Each row with a script needs a first keyboard code in range whose lookup returns that same
    // row. Then scriptKeyCode followed by keyForKeyboard comes back to the row the script named;
    // 'u' gives Vk::U, then the auto/unit row.
    for (size_t i = 0; i < Table.size(); ++i) {
        const int code = Table[i].keyboard[0];
        if (Table[i].script != 0 && (code <= 0 || code >= KeyboardCodes || RowByKeyboard[size_t(code)] != int(i)))
            return false;
    }
    return true;
}
static_assert(scriptKeysFindTheirRows(), "every script key's keyboard code finds its own row");

// Both lookup arrays store row indexes as qint8 with -1 for none, so the table must stay under 128
// rows.
static_assert(Table.size() < 128);

} // namespace

std::span<const KeyRow> keyTable()
{
    return Table;
}

// Direct indexing is correct because the table is asserted to be in KeyId order.
const KeyRow &keyRow(KeyId id)
{
    return Table[size_t(id)];
}

const KeyRow *keyForKeyboard(int keyCode)
{
    // 0 is the filler for a missing second code, so it finds nothing, as do codes outside the
    // array.
    if (keyCode <= 0 || keyCode >= KeyboardCodes)
        return nullptr;
    const int row = RowByKeyboard[size_t(keyCode)];
    return row < 0 ? nullptr : &Table[size_t(row)];
}

const KeyRow *keyForScript(QChar ch)
{
    // Non-ASCII characters find no row and are rejected before RowByScript's 128 places are
    // indexed.
    if (ch.unicode() >= 128)
        return nullptr;
    const int row = RowByScript[ch.unicode()];
    return row < 0 ? nullptr : &Table[size_t(row)];
}

std::optional<int> scriptKeyCode(QChar ch)
{
    // Only the first keyboard code is given, so a script's '=' yields Enter, never End.
    if (const KeyRow *key = keyForScript(ch))
        return key->keyboard[0];
    return std::nullopt;
}

// Draws the face pressed but records no push code in PushKey; key_down uses this for the digits.
void drawPressed(Calculator &c, KeyId id)
{
    const KeyRow &k = keyRow(id);
    k.face.of(c.ui).picture = k.pressed();
}

// Also records the row's push code in PushKey, which Release_Keys later matches. Pressing Minus
// stores KeyCode::Enzan, and the release restores all four operator faces.
void pressKey(Calculator &c, KeyId id)
{
    drawPressed(c, id);
    c.st.PushKey = keyRow(id).pushCode;
}

} // namespace vantoro
