// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/layout.h"

#include <cmath>

namespace vantoro {

// Edges are converted rather than sizes, so width comes from the right edge's pixel less the
// left's. For example, Title at left 120 and width 2535 gives left 8 and right 2655/15 = 177, so
// width 169. Iconize starting at 2700 lands on pixel 180.
QRect toPixels(const TwipRect &r)
{
    const auto px = [](int twips) { return int(std::lround(double(twips) / TwipsPerPixel)); };
    const int l = px(r.left), t = px(r.top);
    return {l, t, px(r.left + r.width) - l, px(r.top + r.height) - t};
}

// Each coordinate is rounded on its own. For example, the line end (3120, 1320) becomes (208, 88).
QPoint toPixels(QPoint twips)
{
    return {int(std::lround(double(twips.x()) / TwipsPerPixel)), int(std::lround(double(twips.y()) / TwipsPerPixel))};
}

// A name with index 7 gets "_7" appended. The default index -1 keeps the bare name.
QString ElementDef::objectName() const
{
    return index < 0 ? name : name + QLatin1Char('_') + QString::number(index);
}

namespace {

// A captureless lambda that converts to a RecordAccess pointer. The index is ignored, because
// ElementRef::of passes 0 for a single element anyway.
#define SINGLE(m) [](MainWindowElements &u, int) -> Element & { return u.m; }
#define ARRAY(m) [](MainWindowElements &u, int i) -> Element & { return u.m[size_t(i)]; }

// Family names are kept as designed in FontDef, and the window layer substitutes what is
// installed.
const QString Gothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString Arial = QStringLiteral("Arial");

FontDef gothic(double pt, bool bold = false, bool italic = false)
{
    return {Gothic, pt, bold, italic};
}
FontDef arial(double pt, bool bold = false, bool italic = false)
{
    return {Arial, pt, bold, italic};
}

// Only the fields passed here are set. The rest keep ElementDef's defaults (index -1, left
// aligned, no live colour, not opaque, design colours), and callers adjust them afterwards.
ElementDef element(QString name, ElementKind kind, TwipRect rect, FontDef font, RecordAccess record,
                   ElementRole role = ElementRole::None)
{
    ElementDef e;
    e.role = role;
    e.name = std::move(name);
    e.kind = kind;
    e.rect = rect;
    e.font = std::move(font);
    e.record = record;
    return e;
}

// The display texts: transparent, in the display colours the start-up sets.
ElementDef displayText(QString name, ElementRole role, TwipRect rect, FontDef font, RecordAccess record,
                       Align align = Align::Left)
{
    // Only the foreground is live and the label stays non-opaque, so the text shows over DispBack
    // in the record's fore colour.
    ElementDef e = element(std::move(name), ElementKind::Label, rect, std::move(font), record, role);
    e.live = LiveColour::Fore;
    e.align = align;
    return e;
}

// A button of the function row: the key table's row names it and says what it does; here
// it gets its place and font.
ElementDef functionButton(KeyId id, int left, FontDef font, int width = 495, int height = 375)
{
    // Name and record come from the key table's button region, so the function row and the key
    // table cannot disagree. Every button sits at top 1440, inside the EnterCapt panel's
    // rectangle.
    const ElementRef &button = keyRow(id).region;
    ElementDef e = element(QString::fromLatin1(button.name), ElementKind::Button, {left, 1440, width, height},
                           std::move(font), button.record);
    e.key = id;
    return e;
}

// The push order is the stacking order, bottom first. DispBack goes in before the display texts so
// they paint over it, and EnterCapt goes in before the function buttons that lie on it.
std::vector<ElementDef> buildElements()
{
    std::vector<ElementDef> v;

    ElementDef title = element(QStringLiteral("Title"), ElementKind::Label, {120, 120, 2535, 315},
                               arial(11.25, true, true), SINGLE(Title), ElementRole::Title);
    title.align = Align::Centre;
    title.opaque = true;
    title.designFore = 0xC0C0C0;
    title.designBack = 0x000000;
    v.push_back(title);

    v.push_back(element(QStringLiteral("Iconize"), ElementKind::Button, {2700, 120, 435, 315}, gothic(9.75, true),
                        SINGLE(Iconize), ElementRole::Minimise));

    // Only the background is live: the window paints the record's back colour behind the
    // transparent display texts.
    ElementDef back = element(QStringLiteral("DispBack"), ElementKind::Label, {120, 480, 3015, 735}, {},
                              SINGLE(DispBack), ElementRole::DisplayBack);
    back.opaque = true;
    back.live = LiveColour::Back;
    v.push_back(back);

    v.push_back(displayText(QStringLiteral("MODE"), ElementRole::Mode, {240, 600, 2175, 255}, gothic(8.25, true, true),
                            SINGLE(MODE)));
    v.push_back(displayText(QStringLiteral("ENZANSI"), ElementRole::Operator, {2640, 600, 375, 255}, gothic(9.75),
                            SINGLE(ENZANSI)));
    v.push_back(
        displayText(QStringLiteral("Hugou"), ElementRole::Sign, {240, 900, 255, 255}, gothic(9), SINGLE(Hugou)));
    v.push_back(displayText(QStringLiteral("Disp"), ElementRole::Display, {120, 840, 2955, 375},
                            gothic(11.25, true, true), SINGLE(Disp), Align::Right));

    ElementDef panel = element(QStringLiteral("EnterCapt"), ElementKind::Panel, {180, 1380, 2895, 495}, {},
                               SINGLE(EnterCapt), ElementRole::FocusPanel);
    panel.opaque = true;
    panel.designBack = 0x404040;
    v.push_back(panel);

    v.push_back(functionButton(KeyId::Quit, 300, gothic(9.75)));
    v.push_back(functionButton(KeyId::Copy, 840, gothic(8.25)));
    v.push_back(functionButton(KeyId::History, 1380, gothic(9.75)));
    v.push_back(functionButton(KeyId::Clock, 1920, gothic(8.25), 492, 372));
    ElementDef about = functionButton(KeyId::About, 2460, gothic(9.75));
    about.opaque = true;
    about.designBack = 0xC0C0C0;
    v.push_back(about);
    return v;
}

// Twips at 15 per pixel: 495 is 33 px, 1095 is 73 px and 375 is 25 px.
constexpr int NarrowWidth = 495, WideWidth = 1095, FaceHeight = 375;

ElementDef keyElement(const ElementRef &ref, ElementKind kind, TwipRect rect, FontDef font)
{
    ElementDef e = element(QString::fromLatin1(ref.name), kind, rect, std::move(font), ref.record);
    e.index = ref.index;
    return e;
}

// wideFace decides the face's size. row.wide() decides the pictures and marks a mode key, so the
// wide 0 key is wide in size but not a mode key.
KeyDef key(KeyId id, int left, int top, FontDef legendFont, bool wideFace = false)
{
    const KeyRow &row = keyRow(id);
    KeyDef k{id, row.wide(), {}, {}, {}};
    const bool modeKey = row.wide();

    const int faceWidth = wideFace ? WideWidth : NarrowWidth;
    // Button regions are a few twips smaller than their faces, except these.
    int regionWidth = faceWidth - 3, regionHeight = FaceHeight - 3;
    // At 96 dpi the 3 twips often round away. A region at left 480 and width 492 spans pixels 32
    // to 65, the same as its 495 face.
    if (id == KeyId::Seconds || id == KeyId::AllClear || id == KeyId::Equals || id == KeyId::Digit0) {
        regionWidth = faceWidth;
        regionHeight = FaceHeight;
    }

    k.region = keyElement(row.region, ElementKind::KeyRegion, {left, top, regionWidth, regionHeight},
                          gothic(modeKey ? 9 : 9.75));
    // A face has no font, and it paints FaceBackColour as its design background.
    k.face = keyElement(row.face, ElementKind::KeyFace, {left, top, faceWidth, FaceHeight}, {});
    k.face.opaque = true;
    k.face.designBack = FaceBackColour;

    // The legend of the wide 0 key is narrow and centred on its face; the mode keys' span the face.
    const TwipRect legendRect = !wideFace ? TwipRect{0, 60, NarrowWidth, 315}
                                : modeKey ? TwipRect{0, 60, WideWidth, 315}
                                          : TwipRect{300, 60, NarrowWidth, 315};
    // The legend's live fore colour lets setFore show whether the key is available.
    k.legend = keyElement(row.legend, ElementKind::KeyLegend, legendRect, std::move(legendFont));
    k.legend.align = Align::Centre;
    k.legend.live = LiveColour::Fore;
    return k;
}

// A grid of four columns 600 twips apart and seven rows 480 apart. A wide key spans 1095 = 600 +
// 495, covering its own column and the next one.
std::vector<KeyDef> buildKeys()
{
    std::vector<KeyDef> v;
    const FontDef letter = arial(11.25, true);
    const FontDef digit = arial(11.25, true, true);
    const int col[] = {480, 1080, 1680, 2280};
    const int row[] = {2100, 2580, 3060, 3540, 4020, 4500, 4980};

    // Only digit 0 gets the wide face: it sits at column 0 and reaches the right edge of column 1
    // (1575).
    const auto numberKey = [&](int d, int c, int r) { return key(digitKey(d), col[c], row[r], digit, d == 0); };

    // unitKey maps 0..2 to the hours, minutes and seconds keys in columns 0 to 2 of the top row.
    for (int u = 0; u < 3; ++u)
        v.push_back(key(unitKey(u), col[u], row[0], letter));
    v.push_back(key(KeyId::Root, col[3], row[0], gothic(11.25, true)));

    v.push_back(key(KeyId::AllClear, col[0], row[1], letter));
    v.push_back(key(KeyId::ClearEntry, col[1], row[1], letter));
    v.push_back(key(KeyId::Percent, col[2], row[1], gothic(10.5, true)));
    v.push_back(key(KeyId::Divide, col[3], row[1], gothic(11.25, true)));

    // Subtracting the first digit of the row gives the column: 7, 8 and 9 go to columns 0, 1 and
    // 2.
    for (int d : {7, 8, 9})
        v.push_back(numberKey(d, d - 7, 2));
    v.push_back(key(KeyId::Multiply, col[3], row[2], gothic(11.25, true)));
    for (int d : {4, 5, 6})
        v.push_back(numberKey(d, d - 4, 3));
    v.push_back(key(KeyId::Subtract, col[3], row[3], gothic(12, true)));
    for (int d : {1, 2, 3})
        v.push_back(numberKey(d, d - 1, 4));
    v.push_back(key(KeyId::Add, col[3], row[4], gothic(10.5, true)));

    v.push_back(numberKey(0, 0, 5));
    v.push_back(key(KeyId::Point, col[2], row[5], gothic(11.25, true, true)));
    v.push_back(key(KeyId::Equals, col[3], row[5], gothic(10.5, true)));

    // Both mode keys are wide, starting at columns 0 and 2 of the bottom row.
    v.push_back(key(KeyId::AutoUnit, col[0], row[6], arial(9, true), true));
    v.push_back(key(KeyId::Convert, col[2], row[6], arial(9, true), true));
    return v;
}

#undef SINGLE
#undef ARRAY

} // namespace

// Built once on the first call, with the static initialised thread-safely. The returned reference
// stays valid for the program's life.
const std::vector<ElementDef> &mainElements()
{
    static const std::vector<ElementDef> table = buildElements();
    return table;
}

const std::vector<KeyDef> &mainKeys()
{
    static const std::vector<KeyDef> table = buildKeys();
    return table;
}

const std::vector<LineDef> &mainLines()
{
    // A bevel around the rectangle 120..3120 by 1320..1920, which encloses EnterCapt. The top and
    // left lines use the light bevel colour and the bottom and right lines use the dark one, 2
    // pixels wide.
    static const std::vector<LineDef> table{
        {QStringLiteral("Line2"), {120, 1320}, {3120, 1320}, 0xC0C0C0, 2},
        {QStringLiteral("Line1"), {120, 1320}, {120, 1920}, 0xC0C0C0, 2},
        {QStringLiteral("Line3"), {3120, 1920}, {120, 1920}, 0x000000, 2},
        {QStringLiteral("Line4"), {3120, 1920}, {3120, 1320}, 0x000000, 2},
    };
    return table;
}

} // namespace vantoro
