#pragma once

/// One owner-drawn button of the map chart; the layout fills the rectangle, the text position
/// and the shown flag.
struct przycisk
{
    int tekst = 0;  // index of its caption among the chart's 48 texts
    int grupa = 0;  // 0 heading, 1 action, 3 option, 4 series switch, 5 erase command
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;
    int tekstX = 0;
    int poziom = 0;  // only level 0 is ever shown; level 7 never
    bool zaznaczony = false;
    int stan = 1;  // 1 available, 2 unavailable
    bool pokazany = false;
    int kolor = 0;  // Windows colour value of the series it toggles, 0 for none
};
