#pragma once

#include "OknoTestowe.h"

#include "LTKontrolkaNastawy1.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <utility>
#include <vector>

/// Helpers of the small windows' tests: settings the controller has, editors' options, and
/// the commands the main window sends.
class OknaTestowe : public OknoTestowe
{
protected:
    using Komendy = std::vector<std::pair<int, int>>;

    TFrmGui& utworzZPodgladem()
    {
        OtoczenieOkna o = otoczenie();
        o.podgladKomend = [this](int kod, int numer) { wyslane.emplace_back(kod, numer); };
        okno = std::make_unique<TFrmGui>(o);
        return *okno;
    }

    /// The controller has the setting with this value; the main window's editor shows it.
    void nastawa(int adres, int wartosc, int min = 0, int max = 255)
    {
        TNastawa& n = okno->Silnik()->Tabele().Nastawy()[adres];
        n.Address = adres;
        n.Value = wartosc;
        n.Flags = 1;
        n.Min = min;
        n.Max = max;
        if (n.Scale == 0.0)
            n.Scale = 1.0;
        if (LTKontrolkaNastawy1* e = okno->Edytor(adres))
            e->UstawNastawe(e->Rodzaj(), okno->PobierzNastawe(adres));
    }

    /// Options 0 .. n-1 in the main window's editor of a setting, as the language module gives them.
    void opcje(int adres, int n)
    {
        QComboBox* lista = okno->Edytor(adres)->Lista();
        lista->clear();
        for (int i = 0; i < n; ++i)
            lista->addItem(QStringLiteral("option %1").arg(i), i);
        okno->Edytor(adres)->Odswiez();
    }

    static void wybierz(LTKontrolkaNastawy1* e, int pozycja)
    {
        e->Lista()->setCurrentIndex(pozycja);
        emit e->Lista()->activated(pozycja);
    }

    /// Whether an editor takes input (a locked editor disables its list and value box).
    static bool zablokowany(LTKontrolkaNastawy1* e)
    {
        return !e->Lista()->isEnabled() && !e->findChild<QLineEdit*>()->isEnabled();
    }

    Komendy wyslane;
};
