#pragma once

#include "OknoTestowe.h"

#include "DostepTestowySilnika.h"
#include "EmulatorSterownika.h"
#include "PortEmulatora.h"
#include "TFrmOdczytUstawien.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"
#include "TykanieLacza.h"
#include "ZapisKomunikatow.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

/// A main window connected through the real link to the in-process controller emulator; the
/// test drives the link's ticks itself and sees every engine message the window got.
class OknoZEmulatorem : public OknoTestowe
{
protected:
    /// Starts the window on these surroundings and, unless told not to wait, ticks until the
    /// controller's live data arrive; `przed` prepares the window before the link starts.
    void polacz(OtoczenieOkna o, const std::function<void(TFrmGui&)>& przed = {}, bool czekaj = true)
    {
        pokazNaEmulatorze(std::move(o), przed);
        ASSERT_FALSE(HasFatalFailure());
        // The window's own start-up timer starts the link.
        zegar.Przesun(OkresRozruchu);
        if (czekaj) {
            ASSERT_TRUE(tykaj(
                [this] { return okno->Silnik()->CzyPolaczony() && otrzymano(KomunikatLacza::RamkaBiezaca); }, 500))
                << "the emulator's live data never arrived";
        }
    }

    /// Starts the window on these surroundings with the emulator on its link and shows it; the
    /// clock stays where it is, before the start-up timer falls due.
    void pokazNaEmulatorze(OtoczenieOkna o, const std::function<void(TFrmGui&)>& przed = {})
    {
        // Time moves only as the test moves it: the link starts when the test's clock says so.
        ASSERT_EQ(o.zegar, &zegar) << "the window is not on the test's clock";
        okno = std::make_unique<TFrmGui>(std::move(o));
        if (przed)
            przed(*okno);
        auto wlasny = std::make_unique<PortEmulatora>(model);
        port = wlasny.get();
        DostepTestowySilnika::Sterownik(*okno->Silnik()).UstawPortCom(std::move(wlasny));
        TOnKomunikat doOkna = okno->Silnik()->OnKomunikat;
        okno->Silnik()->OnKomunikat = [this, doOkna](int s, int c, int n, int v, void* ob, const std::uint8_t* d,
                                                     int l) {
            komunikaty.emplace_back(c, n);
            doOkna(s, c, n, v, ob, d, l);
        };
        sterownik().Zegar().stop();
        okno->show();
    }

    /// From now on a settings file's open dialog is answered as a user who opens the whole file
    /// in the program and lets the controller go ("Controller disconnected").
    void otwieranieWProgramie()
    {
        Pokoj<PlikiOkna>(*okno).Dialogi().modalnie = [](QDialog& d) {
            auto& w = static_cast<TFrmOdczytUstawien&>(d);
            d.show();
            if (w.cbxTrybPracy->isEnabled() && w.cbxTrybPracy->currentData().toInt() != TFrmOdczytUstawien::TrybProgram)
                QTest::keyClick(w.cbxTrybPracy, Qt::Key_Down);
            QTest::mouseClick(w.Button2, Qt::LeftButton);
        };
    }

    TSterownik& sterownik() { return DostepTestowySilnika::Sterownik(*okno->Silnik()); }

    template <typename Warunek>
    bool tykaj(Warunek warunek, int ticks)
    {
        return tykajLacze(sterownik(), *port, warunek, ticks);
    }

    /// Whether the window got this engine message.
    bool otrzymano(int kod) const { return testsupport::otrzymano(komunikaty, kod); }

    /// The numbers of every engine message of this code, in order.
    std::vector<int> numery(int kod) const { return testsupport::numery(komunikaty, kod); }

    /// Link ticks, the window's clock moving on by one link period with each (and `przedTykiem`
    /// run before each, when set), until the condition holds.
    template <typename Warunek>
    bool czekaj(Warunek warunek, int ticks)
    {
        for (int i = 0; i < ticks && !warunek(); ++i) {
            zegar.Przesun(TSterownik::OkresZegara);
            if (przedTykiem)
                przedTykiem();
            tykaj([] { return false; }, 1);
        }
        return warunek();
    }

    /// The menu entry that disconnects, then connects again; ticks until the controller has
    /// been read again.
    void polaczPonownie()
    {
        QAction* polacz = okno->findChild<QAction*>(QStringLiteral("menuPolaczRozlacz"));
        ASSERT_NE(polacz, nullptr);
        polacz->trigger();
        ASSERT_TRUE(czekaj([this] { return !okno->Silnik()->CzyPolaczony(); }, 50));
        const std::size_t gotowe = numery(KomunikatLacza::PolaczenieGotowe).size();
        polacz->trigger();
        ASSERT_TRUE(czekaj([&] { return numery(KomunikatLacza::PolaczenieGotowe).size() > gotowe; }, 400))
            << "the controller was not read again";
    }

    /// What the controller does on the line before each of czekaj's ticks.
    std::function<void()> przedTykiem;

    EmulatorSterownika model;
    PortEmulatora* port = nullptr;
    std::vector<std::pair<int, int>> komunikaty;  // engine messages: code, number
};
