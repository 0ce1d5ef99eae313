#pragma once

#include "OknoUstepujace.h"

#include <functional>

class QLabel;
class QPushButton;

/// The automatic port search window: shows which COM port is being tried and lets the user stop
/// the search. Always on top, without a close box; it gives way to the program's questions.
class TFrmAutoWyszukiwanie : public OknoUstepujace
{
public:
    explicit TFrmAutoWyszukiwanie(QWidget* owner = nullptr);

    /// Shows the port being tried.
    void PokazPort(int numer);

    /// Sends an engine command through the main window; set when the window first shows the
    /// search, and nothing is stopped without it.
    std::function<void(int kod)> WyslijDoSilnika;

    QLabel* Label1 = nullptr;
    QLabel* lblCom = nullptr;
    QPushButton* Button1 = nullptr;

private:
    /// Stops the search: KomendaSilnika::Rozlacz through the main window, then the window closes.
    void Button1Click();
};
