#pragma once

#include "GospodarzOkna.h"

#include <QPointer>

class LTKontrolkaNastawy1;

/// The main window's editor of one setting while a window's own editor stands in for it: hidden
/// from the window's opening to its closing, then shown again with the value the window's
/// editor ended on.
class PrzejetyEdytor
{
public:
    /// Hides the main window's editor of the setting and gives the window's editor the setting,
    /// the main editor's options, the reports, the clock, the lock of file mode and its size.
    void Przejmij(const GospodarzOkna& gospodarz, int adres, LTKontrolkaNastawy1& edytor, const TOnKomunikat& odbiorca);
    /// Shows the main window's editor again with the window's editor's value.
    void Oddaj(const GospodarzOkna& gospodarz, const LTKontrolkaNastawy1& edytor);

private:
    QPointer<LTKontrolkaNastawy1> m_glowny;
};
