/*
 * Tests how a window's place is kept between runs. atClose turns a window frame, its inner size,
 * its maximised state and its screen into a position and size to store. atStart turns what was
 * stored into a position, a size and a maximised flag for the next start, leaving out whatever
 * does not fit the screen. A round trip through both checks that a window reopens where it closed,
 * however many times this repeats.
 */
#include "WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

const QRect FullHd(0, 0, 1920, 1080);
// A screen that does not start at the desktop's origin.
const QRect Shifted(1920, 100, 1280, 1024);

}  // namespace

TEST(WindowPlacement, CloseKeepsTheFrameOnTheScreenAndStoresTheInnerSize)
{
    struct Case
    {
        const char* what;
        QRect frame;
        bool maximised;
        QRect screen;
        QPoint position;
        QSize size;
    };
    // The frames are 8 pixels wider and 30 higher than the windows inside them.
    const QSize border(8, 30);
    // Frames past an edge are pulled back inside. For "beyond the right edge", x is 1920 − 800 =
    // 1120. For the shifted screen, the far edges are 1920 + 1280 = 3200 and 100 + 1024 = 1124,
    // giving 2400 and 524. A frame wider than the screen only has its left edge set to 0; its size
    // is kept. A maximised window stores the screen's origin and size, not its frame.
    const Case cases[] = {
        {"inside", {100, 50, 800, 600}, false, FullHd, {100, 50}, {792, 570}},
        {"left of the screen", {-30, 50, 800, 600}, false, FullHd, {0, 50}, {792, 570}},
        {"above the screen", {100, -5, 800, 600}, false, FullHd, {100, 0}, {792, 570}},
        {"reaching the right edge", {1120, 50, 800, 600}, false, FullHd, {1120, 50}, {792, 570}},
        {"beyond the right edge", {1500, 50, 800, 600}, false, FullHd, {1120, 50}, {792, 570}},
        {"beyond the bottom edge", {100, 900, 800, 600}, false, FullHd, {100, 480}, {792, 570}},
        {"on another screen to the right", {2500, 50, 800, 600}, false, FullHd, {1120, 50}, {792, 570}},
        {"wider than the screen", {10, 10, 2000, 600}, false, FullHd, {0, 10}, {1992, 570}},
        {"maximised", {-8, -8, 1936, 1056}, true, FullHd, {0, 0}, {1920, 1080}},
        {"shifted screen, left of it", {1800, 150, 800, 600}, false, Shifted, {1920, 150}, {792, 570}},
        {"shifted screen, past its far edge", {3000, 700, 800, 600}, false, Shifted, {2400, 524}, {792, 570}},
    };
    for (const auto& c : cases) {
        // The stored size is the inner size: 800 × 600 frames give 792 × 570.
        const auto r = WindowPlacement::atClose(c.frame, c.frame.size() - border, c.maximised, c.screen);
        EXPECT_EQ(r.position, c.position) << c.what;
        EXPECT_EQ(r.size, c.size) << c.what;
    }
}

TEST(WindowPlacement, AWindowClosedAndOpenedAgainKeepsItsPlaceAndSize)
{
    // A window manager's frame around the window: what is stored at one close must open the
    // same window at the next start, however many starts follow.
    const QMargins frame(4, 28, 4, 4);
    QRect window(300, 200, 1024, 700);  // inner geometry
    for (int start = 0; start < 3; ++start) {
        // Example: the inner rectangle 300,200 1024×700 has the frame 296,172 1032×732.
        const QRect outer = window.marginsAdded(frame);
        const auto stored = WindowPlacement::atClose(outer, window.size(), false, FullHd);
        // The two flags mark the position and the size as remembered; the values are the stored
        // position and size.
        const StoredPlacement read{
            true, true, stored.position.x(), stored.position.y(), stored.size.width(), stored.size.height()};
        const auto opened = WindowPlacement::atStart(read, FullHd);
        ASSERT_TRUE(opened.position && opened.size) << start;
        // The position moves the frame, the size resizes the inside.
        const QRect next(*opened.position + QPoint(frame.left(), frame.top()), *opened.size);
        EXPECT_EQ(next, window) << start;
        window = next;
    }
}

TEST(WindowPlacement, StartUsesOnlyWhatWasRememberedAndFitsTheScreen)
{
    struct Case
    {
        const char* what;
        StoredPlacement stored;
        QRect screen;
        std::optional<QPoint> position;
        std::optional<QSize> size;
        bool maximised;
    };
    // A remembered position is kept only inside the screen. x = 1920 equals the right edge and is
    // dropped, while 1919,1079 is kept; a negative corner becomes 0,0. A size equal to the
    // screen's becomes maximised with no size, for the shifted screen as well. A larger size, or
    // one matching only in width, gives neither a size nor maximised. A missing value ({}) drops
    // the position or size it belongs to.
    const Case cases[] = {
        {"nothing remembered", {false, false, 100, 50, 800, 600}, FullHd, {}, {}, false},
        {"position", {true, false, 100, 50, 800, 600}, FullHd, QPoint(100, 50), {}, false},
        {"position without the top value", {true, false, 100, {}, 800, 600}, FullHd, {}, {}, false},
        {"left at the screen width: centred", {true, false, 1920, 50, 0, 0}, FullHd, {}, {}, false},
        {"top beyond the screen: centred", {true, false, 10, 2000, 0, 0}, FullHd, {}, {}, false},
        {"last pixel column", {true, false, 1919, 1079, 0, 0}, FullHd, QPoint(1919, 1079), {}, false},
        {"hand-edited negative corner", {true, false, -500, -20, 0, 0}, FullHd, QPoint(0, 0), {}, false},
        {"size", {false, true, 0, 0, 800, 600}, FullHd, {}, QSize(800, 600), false},
        {"size equal to the screen", {false, true, 0, 0, 1920, 1080}, FullHd, {}, {}, true},
        {"size larger than the screen", {false, true, 0, 0, 2560, 1440}, FullHd, {}, {}, false},
        {"width equal, height smaller", {false, true, 0, 0, 1920, 600}, FullHd, {}, {}, false},
        {"empty size", {false, true, 0, 0, 0, 0}, FullHd, {}, {}, false},
        {"size without the height", {false, true, 0, 0, 800, {}}, FullHd, {}, {}, false},
        {"both", {true, true, 300, 200, 1024, 768}, FullHd, QPoint(300, 200), QSize(1024, 768), false},
        {"shifted screen", {true, true, 2000, 200, 1280, 1024}, Shifted, QPoint(2000, 200), {}, true},
        {"shifted screen, right of it", {true, false, 3200, 200, 0, 0}, Shifted, {}, {}, false},
    };
    for (const auto& c : cases) {
        const auto r = WindowPlacement::atStart(c.stored, c.screen);
        EXPECT_EQ(r.position, c.position) << c.what;
        EXPECT_EQ(r.size, c.size) << c.what;
        EXPECT_EQ(r.maximised, c.maximised) << c.what;
    }
}
