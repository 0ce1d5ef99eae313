#pragma once

#include "OknoTestowe.h"

#include "../engine/ProbkiArchiwow.h"

#include "LTKontrolkaNastawy1.h"
#include "TFrmOdczytUstawien.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <initializer_list>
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
        if (LTKontrolkaNastawy1* e = edytorNastawy(*okno, adres)) {
            TNastawa kopia = okno->Silnik()->OdczytajNastawe(adres);
            kopia.Address = adres;
            e->UstawNastawe(e->Rodzaj(), kopia);
        }
    }

    /// Options 0 .. n-1 in the main window's editor of a setting, as the language module gives them.
    void opcje(int adres, int n)
    {
        QComboBox* lista = edytorNastawy(*okno, adres)->Lista();
        lista->clear();
        for (int i = 0; i < n; ++i)
            lista->addItem(QStringLiteral("option %1").arg(i), i);
        edytorNastawy(*okno, adres)->Odswiez();
    }

    /// The user reads a settings file into the program through the File menu, with no
    /// controller connected: from then on the window works from the file. The file is of a
    /// four-cylinder car and carries these setting values.
    void otworzPlikUstawien(std::initializer_list<std::pair<int, int>> wartosci)
    {
        probki::Probka p;
        p.identyfikacja[UkladArchiwow::Id::LiczbaCylindrow] = 4;
        for (const auto& [adres, wartosc] : wartosci)
            p.nastawy[static_cast<std::size_t>(adres)] = static_cast<std::uint8_t>(wartosc);
        const QString plik = QFileInfo(plikUstawien()).absolutePath() + QStringLiteral("/car.orvoSet");
        ASSERT_TRUE(PlikUstawien::zapisz(plik, ArchiwumZip::hasloStrony(), 0, p.ustawienia()).ok());
        okno->Pliki()->Dialogi().otworz = [plik](QWidget*, const QString&, const QString&) { return plik; };
        // Without a controller the read-choice window offers the program only; the user confirms.
        okno->Pliki()->Dialogi().modalnie = [](QDialog& d) {
            d.show();
            auto& w = static_cast<TFrmOdczytUstawien&>(d);
            EXPECT_EQ(w.mode, TFrmOdczytUstawien::TrybProgram);
            w.Button2->click();
        };
        QAction* odczyt = okno->findChild<QAction*>(QStringLiteral("Odczytajzpliku1"));
        ASSERT_NE(odczyt, nullptr);
        odczyt->trigger();
    }

    /// The user presses "..." of the main window's editor of this setting.
    void przyciskEdytora(int adres)
    {
        auto* e = okno->findChild<LTKontrolkaNastawy1*>(LTKontrolkaNastawy1::PrefiksNazwy + QString::number(adres));
        ASSERT_NE(e, nullptr) << "no editor of setting " << adres;
        auto* przycisk = e->findChild<QPushButton*>(QStringLiteral("przycisk"));
        ASSERT_NE(przycisk, nullptr) << "no \"...\" button on the editor of setting " << adres;
        ASSERT_TRUE(przycisk->isEnabled()) << "the \"...\" button of setting " << adres << " is disabled";
        przycisk->click();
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
