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
#include <algorithm>
#include <array>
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

    /// The controller has the setting with this value and limits: the link reports its
    /// descriptor block as a controller's reply brings it, the other settings' descriptors as the
    /// engine holds them. The main window's editor shows it.
    void nastawa(int adres, int wartosc, int min = 0, int max = 255)
    {
        constexpr int adresowWBloku = TabeleSilnika::AdresowWBloku;
        TSilnikAplikacji& silnik = *okno->Silnik();
        const int blok = adres / adresowWBloku;
        // The first block clears every descriptor first: the later ones come again after it.
        const int ostatniBlok = blok == 0 ? TabeleSilnika::LiczbaBlokowOpisow - 1 : blok;
        for (int b = blok; b <= ostatniBlok; ++b) {
            const int od = b * adresowWBloku;
            int koniec = b == blok ? adres : od - 1;
            for (const auto& [a, n] : silnik.Tabele().Nastawy())
                if (a >= od && a < od + adresowWBloku)
                    koniec = std::max(koniec, a);
            std::vector<std::uint8_t> ramka(TabeleSilnika::PoczatekDanych, 0);
            for (int a = od; a <= koniec; ++a) {
                const TNastawa n = silnik.OdczytajNastawe(a);
                const std::array<int, 4> opis = a == adres ? std::array<int, 4>{wartosc, 1, min, max}
                                                           : std::array<int, 4>{n.Value, n.Flags, n.Min, n.Max};
                for (int bajt : opis)
                    ramka.push_back(static_cast<std::uint8_t>(bajt));
            }
            silnik.ObsluzKomunikat(Nadawca::Sterownik, KomunikatLacza::PierwszyBlokOpisow + b, 0, 0, nullptr,
                                   ramka.data(), static_cast<int>(ramka.size()));
        }
        if (LTKontrolkaNastawy1* e = edytorNastawy(*okno, adres)) {
            TNastawa kopia = silnik.OdczytajNastawe(adres);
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
        Pokoj<PlikiOkna>(*okno).Dialogi().otworz = [plik](QWidget*, const QString&, const QString&) { return plik; };
        // Without a controller the read-choice window offers the program only; the user confirms.
        Pokoj<PlikiOkna>(*okno).Dialogi().modalnie = [](QDialog& d) {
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
