// SPDX-License-Identifier: GPL-3.0-or-later
// Key faces, the availability of keys per mode, and the key table as the keyboard and the mouse use it.
#include <QtTest>

#include "panel/layout.h"
#include "support/calc_fixture.h"

using namespace vantoro;
using vantoro::test::CalcFixture;

namespace {

// Gathers pointers into `ui` for every key face: each `Tenkey`, `Enzan_key` from index 1 to 4
// (index 0 is left out), each `H_key`, the single keys and both `Mode_key` faces. The pointers
// stay valid only while that `ui` lives.
QList<const Element *> allFaces(const MainWindowElements &ui)
{
    QList<const Element *> faces;
    for (const auto &f : ui.Tenkey)
        faces << &f;
    for (int i = 1; i <= 4; ++i)
        faces << &ui.Enzan_key[i];
    for (const auto &f : ui.H_key)
        faces << &f;
    faces << &ui.Ac_Key << &ui.Ce_Key << &ui.Per_Key << &ui.Root_key << &ui.Kanma_Key << &ui.Eq_key << &ui.Mode_key[0]
          << &ui.Mode_key[1];
    return faces;
}

// True when every face shows `Key_Off` or `L_Key_Off`. The loop would also accept `Key_Off` on a
// `Mode_key`, so the last line requires the two wide `Mode_key` faces to show `L_Key_Off`
// specifically.
bool allReleased(const MainWindowElements &ui)
{
    for (const Element *f : allFaces(ui))
        if (f->picture != Picture::Key_Off && f->picture != Picture::L_Key_Off)
            return false;
    return ui.Mode_key[0].picture == Picture::L_Key_Off && ui.Mode_key[1].picture == Picture::L_Key_Off;
}

} // namespace

class TstPanel : public QObject
{
    Q_OBJECT
private slots:
    void availabilityByMode_data();
    void availabilityByMode();
    void facesReleasedAfterStartUpAndAllClear();
    void releaseByCode_data();
    void releaseByCode();
    void keyboardIgnoresUnavailableKeys_data();
    void keyboardIgnoresUnavailableKeys();
    void unmappedKeyClearsPushKeyOnly();
    void keyUpReleasesWithoutAvailabilityTest();
    void functionKeysClearPushKey();
    void mouseDigitRecordsItsFace();
    void mouseReleaseOfWideKeys();
    void clearingKeysActWhateverIsAvailable();
    void keyTableNamesEachKeyOnce();
};

// Which key groups each mode makes available. For example, seconds mode enables the point and
// percent/root but neither the unit keys nor Auto/Unit, while H:M:S-Unit enables only the unit
// keys.
void TstPanel::availabilityByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("units");
    QTest::addColumn<bool>("point");
    QTest::addColumn<bool>("percentRoot");
    QTest::addColumn<bool>("autoUnit");
    QTest::newRow("H:M:S-Auto") << ModeNo::Auto << false << true << false << true;
    QTest::newRow("seconds") << ModeNo::Seconds << false << true << true << false;
    QTest::newRow("H:M:S-Unit") << ModeNo::Unit << true << false << false << true;
}

// Builds a fresh fixture twice: once at start-up and once after "a" (all clear). Each key's region
// must be enabled exactly when its group is available, and its legend must be `OnColor` or
// `OffColor` to match. H:M:S, equals, `Enzan[1]`, all clear and clear entry are expected enabled
// in every mode.
void TstPanel::availabilityByMode()
{
    QFETCH(int, mode);
    QFETCH(bool, units);
    QFETCH(bool, point);
    QFETCH(bool, percentRoot);
    QFETCH(bool, autoUnit);
    // after start-up, and the same after all clear
    for (const char *keys : {"", "a"}) {
        CalcFixture f(mode);
        f.keys(keys);
        const auto &ui = f.c.ui;
        auto colour = [](bool on) { return on ? OnColor : OffColor; };
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(ui.H[i].enabled, units);
            // Legends 8, 9 and 10 belong to the three unit keys checked through `ui.H`.
            QCOMPARE(ui.Enzan_Label[8 + i].foreColor, colour(units));
        }
        QCOMPARE(ui.kanma.enabled, point);
        QCOMPARE(ui.Kanma_label.foreColor, colour(point));
        QCOMPARE(ui.PER.enabled, percentRoot);
        QCOMPARE(ui.ROOT.enabled, percentRoot);
        QCOMPARE(ui.Enzan_Label[5].foreColor, colour(percentRoot));
        QCOMPARE(ui.Enzan_Label[4].foreColor, colour(percentRoot));
        QCOMPARE(ui.Unit_input.enabled, autoUnit);
        QCOMPARE(ui.Mode_Key_Label[0].foreColor, colour(autoUnit));
        QVERIFY(ui.hms.enabled);
        QCOMPARE(ui.Mode_Key_Label[1].foreColor, OnColor);
        QVERIFY(ui.Eq.enabled && ui.Enzan[1].enabled && ui.Ac.enabled && ui.Ce.enabled);
        QCOMPARE(f.c.st.Mode, mode);
        QCOMPARE(ui.MODE.caption, ModeCaption[mode]);
        // The Auto/Unit caption is checked only at start-up. It reads "Unit>Auto" in unit mode and
        // "Auto>Unit" in the other two modes.
        if (QByteArray(keys).isEmpty())
            QCOMPARE(ui.Mode_Key_Label[0].caption,
                     mode == ModeNo::Unit ? QStringLiteral("Unit>Auto") : QStringLiteral("Auto>Unit"));
    }
}

// Numpad 5 is pressed with no key-up, so its face stays down. Home (all clear) must release it
// along with every other face.
void TstPanel::facesReleasedAfterStartUpAndAllClear()
{
    CalcFixture f(ModeNo::Unit);
    QVERIFY(allReleased(f.c.ui));
    Form_keydown(f.c, Vk::Numpad0 + 5);
    Form_keydown(f.c, Vk::Home); // all clear while a digit is held
    QVERIFY(allReleased(f.c.ui));
}

void TstPanel::releaseByCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("keys"); // key pressed and held (no release)
    QTest::newRow("digit") << Vk::Numpad0 + 7 << "7";
    QTest::newRow("operator group") << Vk::Multiply << "*";
    QTest::newRow("unit group") << Vk::M << "m";
    QTest::newRow("conversion") << Vk::Space << ":";
    QTest::newRow("equals") << Vk::Enter << "=";
}

// In unit mode, "h" gives the 5 its unit, which the speech tests show is what makes operators,
// conversion and equals available. The key then pressed must leave a face down and `PushKey` set.
// `Release_Keys` must restore every face and set `PushKey` back to `None`.
void TstPanel::releaseByCode()
{
    QFETCH(int, code);
    CalcFixture f(ModeNo::Unit);
    f.keys("5");
    if (code == Vk::Numpad0 + 7) {
        // the keyboard digit leaves PushKey alone; a mouse press records it
        keyMouseDown(f.c, digitKey(7));
    } else {
        f.keys("h");
        Form_keydown(f.c, code);
    }
    QVERIFY(!allReleased(f.c.ui));
    QVERIFY(f.c.st.PushKey > 0);
    Release_Keys(f.c);
    QVERIFY(allReleased(f.c.ui));
    QCOMPARE(f.c.st.PushKey, KeyCode::None);
}

// Each row pairs a mode with a key that `availabilityByMode` shows is unavailable there. For
// example, the point is unavailable in unit mode and U (Auto/Unit) in seconds mode.
void TstPanel::keyboardIgnoresUnavailableKeys_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("code");
    QTest::newRow("H in auto") << ModeNo::Auto << Vk::H;
    QTest::newRow("S in seconds") << ModeNo::Seconds << Vk::S;
    QTest::newRow("P in auto") << ModeNo::Auto << Vk::P;
    QTest::newRow("R in unit") << ModeNo::Unit << Vk::R;
    QTest::newRow("point in unit") << ModeNo::Unit << Vk::Decimal;
    QTest::newRow("U in seconds") << ModeNo::Seconds << Vk::U;
}

// `PushKey` is preset to a code that belongs to no key, so any change to it would come from an
// action taken. Entry, `PushKey` and display must all stay as they were after "12".
void TstPanel::keyboardIgnoresUnavailableKeys()
{
    QFETCH(int, mode);
    QFETCH(int, code);
    CalcFixture f(mode);
    f.keys("12");
    const int held = KeyCode::Hms + 1; // no key's: only an action would change it
    f.c.st.PushKey = held;
    const auto before = f.c.st.Entry;
    const QString shown = f.display();
    Form_keydown(f.c, code);
    QCOMPARE(f.c.st.PushKey, held);
    QCOMPARE(f.c.st.Entry, before);
    QCOMPARE(f.display(), shown);
    QVERIFY(allReleased(f.c.ui) || mode == ModeNo::Unit); // a held unit digit stays pressed in unit mode
}

// A mouse press on digit 4 records that face in `PushKey` and enters "4". The keyboard codes that
// follow belong to no key: they only clear `PushKey` and leave the entry alone. The later mouse-up
// then finds no recorded key, so the digit face stays down.
void TstPanel::unmappedKeyClearsPushKeyOnly()
{
    CalcFixture f(ModeNo::Seconds);
    keyMouseDown(f.c, digitKey(4));
    for (int code : {48, 49, 57, 187, 189, 190, 191, 16}) // main-row digits and characters, Shift
        Form_keydown(f.c, code);
    QCOMPARE(f.c.st.PushKey, KeyCode::None);
    QCOMPARE(f.c.st.Entry[0], QStringLiteral("4"));
    keyMouseUp(f.c, digitKey(4));
    QCOMPARE(f.c.ui.Tenkey[4].picture, Picture::Key_On); // stays pressed until something else releases it
    Form_MouseMove(f.c);
    QCOMPARE(f.c.ui.Tenkey[4].picture, Picture::Key_On);
}

// Key-up releases by code even where the key is unavailable: M frees `H_key[1]` in auto mode and
// clears `PushKey`. T and the main-row code 48 leave `PushKey` as it is.
void TstPanel::keyUpReleasesWithoutAvailabilityTest()
{
    CalcFixture f(ModeNo::Auto);
    f.c.ui.H_key[1].picture = Picture::Key_On;
    f.c.st.PushKey = KeyCode::Enzan;
    Form_KeyUp(f.c, Vk::M);
    QCOMPARE(f.c.ui.H_key[1].picture, Picture::Key_Off);
    QCOMPARE(f.c.st.PushKey, KeyCode::None);

    f.c.st.PushKey = KeyCode::Enzan;
    Form_KeyUp(f.c, Vk::T);
    QCOMPARE(f.c.st.PushKey, KeyCode::Enzan);
    Form_KeyUp(f.c, 48);
    QCOMPARE(f.c.st.PushKey, KeyCode::Enzan);
    Form_KeyUp(f.c, Vk::U);
    QCOMPARE(f.c.ui.Mode_key[0].picture, Picture::L_Key_Off);
}

// Each of these keys clears `PushKey` on key-down, even in auto mode.
void TstPanel::functionKeysClearPushKey()
{
    CalcFixture f(ModeNo::Auto);
    for (int code : {Vk::T, Vk::C, Vk::L, Vk::A, Vk::U}) {
        f.c.st.PushKey = KeyCode::Eq;
        Form_keydown(f.c, code);
        QCOMPARE(f.c.st.PushKey, KeyCode::None);
    }
}

// A mouse digit stores `DigitBase` plus the digit, so digit 0 stores exactly `DigitBase`. The
// mouse-up releases the face and clears `PushKey`.
void TstPanel::mouseDigitRecordsItsFace()
{
    CalcFixture f(ModeNo::Seconds);
    keyMouseDown(f.c, digitKey(0));
    QCOMPARE(f.c.st.PushKey, KeyCode::DigitBase + 0);
    QCOMPARE(f.c.ui.Tenkey[0].picture, Picture::Key_On);
    keyMouseUp(f.c, digitKey(0));
    QCOMPARE(f.c.ui.Tenkey[0].picture, Picture::Key_Off);
    QCOMPARE(f.c.st.PushKey, KeyCode::None);
}

// Unlike the digit in `unmappedKeyClearsPushKeyOnly`, the wide Convert face is released on
// mouse-up even after a keyboard key has cleared `PushKey` in between.
void TstPanel::mouseReleaseOfWideKeys()
{
    CalcFixture f(ModeNo::Auto);
    keyMouseDown(f.c, KeyId::Convert);
    QCOMPARE(f.c.ui.Mode_key[1].picture, Picture::L_Key_On);
    Form_keydown(f.c, 16); // a keyboard key in between clears PushKey
    keyMouseUp(f.c, KeyId::Convert);
    QCOMPARE(f.c.ui.Mode_key[1].picture, Picture::L_Key_Off);
    keyMouseDown(f.c, KeyId::AutoUnit);
    keyMouseUp(f.c, KeyId::AutoUnit);
    QCOMPARE(f.c.ui.Mode_key[0].picture, Picture::L_Key_Off);
    QCOMPARE(f.c.st.PushKey, KeyCode::None);
}

// In unit mode, "123" waits for its unit. Delete resets entry 2 to a right-aligned "0". Home
// returns `EntryIdx` to 0, and equals is enabled again.
void TstPanel::clearingKeysActWhateverIsAvailable()
{
    CalcFixture f(ModeNo::Unit);
    f.keys("123"); // operators, equals and conversion unavailable
    Form_keydown(f.c, Vk::Delete);
    QCOMPARE(f.c.st.Entry[2], QStringLiteral("           0"));
    Form_keydown(f.c, Vk::Home);
    QCOMPARE(f.c.st.EntryIdx, 0);
    QVERIFY(f.c.ui.Eq.enabled);
}

// A key added to the table must not take another key's keyboard code, script character or
// element, and must have its place in the window.
void TstPanel::keyTableNamesEachKeyOnce()
{
    // Every keyboard code, script character and element name already claimed by an earlier row.
    QSet<int> codes;
    QSet<char> scripts;
    QSet<QString> elements;
    for (const KeyRow &k : keyTable()) {
        for (int code : k.keyboard) {
            // A code of 0 is an empty slot, so any number of keys may have one; a script of 0
            // likewise means no script character.
            if (code == 0)
                continue;
            QVERIFY2(!codes.contains(code), k.spokenName);
            codes << code;
        }
        if (k.script != 0) {
            QVERIFY2(!scripts.contains(k.script), k.spokenName);
            scripts << k.script;
        }
        // Each element is keyed as its name and index joined by an underscore, so a name "X" at
        // index 3 becomes "X_3". The region, face and legend of all keys share one namespace.
        for (const ElementRef &e : {k.region, k.face, k.legend}) {
            if (!e)
                continue;
            const QString name = QString::fromLatin1(e.name) + QLatin1Char('_') + QString::number(e.index);
            QVERIFY2(!elements.contains(name), qPrintable(name));
            elements << name;
        }
        // A key with a face must appear exactly once in `mainKeys()`. A key without a face must
        // not appear there at all, and its region name must be one of `mainElements()`.
        const auto laidOut = std::count_if(mainKeys().begin(), mainKeys().end(),
                                           [&](const KeyDef &d) { return d.id == k.id; });
        if (k.hasFace()) {
            QCOMPARE(laidOut, 1);
        } else {
            QCOMPARE(laidOut, 0);
            const auto &els = mainElements();
            QVERIFY2(std::any_of(els.begin(), els.end(),
                                 [&](const ElementDef &d) { return d.name == QLatin1String(k.region.name); }),
                     k.region.name);
        }
    }
}

// No application object is created: the fixture drives the calculator without a window.
QTEST_APPLESS_MAIN(TstPanel)
#include "tst_panel.moc"
