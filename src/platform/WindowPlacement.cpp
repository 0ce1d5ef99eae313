#include "WindowPlacement.h"

#include <algorithm>

namespace {

// One axis of the close-time clamp: a frame reaching the far edge is pulled back inside, and
// nothing is left beyond the near edge (a frame larger than the screen starts at the near edge).
int clampAxis(int start, int length, int screenStart, int screenLength)
{
    const int screenEnd = screenStart + screenLength;
    if (start + length >= screenEnd)
        start = screenEnd - length;
    return std::max(start, screenStart);
}

}  // namespace

WindowPlacement::AtStart WindowPlacement::atStart(const StoredPlacement& stored, const QRect& screen)
{
    AtStart result;
    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();
    if (stored.rememberPosition && stored.left && stored.top && *stored.left < screenRight
        && *stored.top < screenBottom) {
        // A hand-edited corner above or left of the screen would hide the title bar.
        result.position = QPoint(std::max(*stored.left, screen.x()), std::max(*stored.top, screen.y()));
    }
    if (stored.rememberSize && stored.width && stored.height) {
        const int w = *stored.width;
        const int h = *stored.height;
        if (w < screen.width() && h < screen.height()) {
            if (w > 0 && h > 0)
                result.size = QSize(w, h);
        } else if (w == screen.width() && h == screen.height()) {
            result.maximised = true;
        }
    }
    return result;
}

WindowPlacement::ToStore WindowPlacement::atClose(const QRect& frame, const QSize& inner, bool maximised,
                                                  const QRect& screen)
{
    ToStore result;
    result.position = QPoint(clampAxis(frame.x(), frame.width(), screen.x(), screen.width()),
                             clampAxis(frame.y(), frame.height(), screen.y(), screen.height()));
    result.size = maximised ? screen.size() : inner;
    return result;
}
