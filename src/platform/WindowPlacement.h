#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

/// What the program's key holds about the main window's placement.
struct StoredPlacement
{
    bool rememberPosition = false;  ///< value "5" is 1
    bool rememberSize = false;  ///< value "6" is 1
    std::optional<int> left;  ///< "7"
    std::optional<int> top;  ///< "8"
    std::optional<int> width;  ///< "9"
    std::optional<int> height;  ///< "10"
};

/// Where the main window opens and what it stores when it closes, against the screen's full
/// rectangle. Positions are those of the outer frame, as a window is moved; sizes are inner
/// sizes, as a window is resized, so a window stored and opened again keeps its size.
class WindowPlacement
{
public:
    struct AtStart
    {
        std::optional<QPoint> position;  ///< none: the window stays centred
        std::optional<QSize> size;  ///< none: the designed size
        bool maximised = false;
    };
    struct ToStore
    {
        QPoint position;
        QSize size;
    };

    /// A stored top-left corner is used only when it lies left of and above the screen's far
    /// edges; a stored size equal to the screen's opens the window maximised.
    static AtStart atStart(const StoredPlacement& stored, const QRect& screen);
    /// The window's corner moved so the whole frame lies on the screen where it fits, and the
    /// inner size; a maximised window stores the screen's size.
    static ToStore atClose(const QRect& frame, const QSize& inner, bool maximised, const QRect& screen);
};
