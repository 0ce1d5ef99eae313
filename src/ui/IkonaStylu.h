#pragma once

#include <QIcon>
#include <QStyle>

/// The style's standard picture, looked up only when it is first drawn or measured. The style
/// finds its standard pictures through the desktop's icon theme, which cost the window's start
/// a noticeable time for the oscilloscope's tool buttons, on a page that may never be opened.
/// The icon draws exactly what the style's own standard icon draws.
QIcon IkonaStylu(QStyle::StandardPixmap obraz, QStyle* styl);
