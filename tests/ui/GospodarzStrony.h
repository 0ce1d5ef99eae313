#pragma once

#include "DostepTestowySilnika.h"
#include "EmulatorSterownika.h"
#include "KomendySilnika.h"
#include "PortEmulatora.h"
#include "Prompts.h"
#include "Ramka.h"
#include "ScriptedPrompts.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"
#include "TykanieLacza.h"
#include "ZapisKomunikatow.h"
#include "Zegar.h"

#include <QString>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/// Scripted prompts that, like real message boxes, keep the event loop running while a question
/// waits: `wTrakcie`, when set, runs then (the link goes on talking to the controller, say).
class PytaniaWTrakcieLacza : public ScriptedPrompts
{
public:
    bool question(QWidget* parent, const QString& caption, const QString& text) override
    {
        if (wTrakcie)
            wTrakcie();
        return ScriptedPrompts::question(parent, caption, text);
    }
    Answer yesNoCancel(QWidget* parent, const QString& caption, const QString& text) override
    {
        if (wTrakcie)
            wTrakcie();
        return ScriptedPrompts::yesNoCancel(parent, caption, text);
    }
    std::function<void()> wTrakcie;
};

/// A page built on its own, without the main window: a real engine whose link talks to the
/// in-process controller emulator, a plain window with the tabs the page lives on, scripted
/// prompts and a clock the test moves. The test plays the main window: it hands the page's
/// commands to the engine as the window does and sees every engine message the window would.
class GospodarzStrony : public ::testing::Test
{
protected:
    /// The emulated controller speaks this protocol generation (7 the first, 15 the second).
    explicit GospodarzStrony(int generacja = 7)
        : model(generacja), silnik(QStringLiteral("/nonexistent/orvo-test/libftd2xx-missing.so"))
    {
        auto wlasny = std::make_unique<PortEmulatora>(model);
        port = wlasny.get();
        sterownik().UstawPortCom(std::move(wlasny));
        // The link ticks only when the test ticks it.
        sterownik().Zegar().stop();
        silnik.OnKomunikat = [this](int s, int c, int n, int v, void* o, const std::uint8_t* d, int l) {
            komunikaty.emplace_back(c, n);
            if (doStrony)
                doStrony(s, c, n, v, o, d, l);
        };
        silnik.PodgladKomend = [this](int c, int n, int, const std::uint8_t*, int) { komendy.emplace_back(c, n); };
    }

    void SetUp() override
    {
        prompts = std::make_shared<PytaniaWTrakcieLacza>();
        Prompts::setInstance(prompts);
        okno = std::make_unique<QWidget>();
        auto* uklad = new QVBoxLayout(okno.get());
        zakladki = new QTabWidget(okno.get());
        uklad->addWidget(zakladki);
    }

    void TearDown() override
    {
        doStrony = nullptr;
        okno.reset();
        Prompts::setInstance(nullptr);
    }

    /// A tab of the window with a vertical layout, for a page to build itself into.
    QWidget* dodajZakladke(const QString& nazwa)
    {
        auto* strona = new QWidget(zakladki);
        strona->setObjectName(nazwa);
        new QVBoxLayout(strona);
        zakladki->addTab(strona, nazwa);
        return strona;
    }

    /// A page's command handed to the engine as the main window hands it.
    void wyslij(int kod, int numer = 0, int wartosc = 0, const std::uint8_t* dane = nullptr, int dlugosc = 0)
    {
        silnik.ObsluzKomunikat(Nadawca::Okno, kod, numer, wartosc, nullptr, dane, dlugosc);
    }

    /// Starts the link on the emulator and ticks until the controller's live data arrive and
    /// the reads of the connection are done.
    void polacz()
    {
        silnik.RozpocznijLaczenie(1, QString(), false);
        wyslij(KomendaSilnika::Polacz, 1);
        ASSERT_TRUE(tykaj([this] { return silnik.CzyPolaczony() && otrzymano(KomunikatLacza::RamkaBiezaca); }, 500))
            << "the emulator's live data never arrived";
        ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::PolaczenieGotowe); }, 500))
            << "the connection's reads never ended";
        wyslijWszystko();
    }

    TSterownik& sterownik() { return DostepTestowySilnika::Sterownik(silnik); }

    template <typename Warunek>
    bool tykaj(Warunek warunek, int ticks)
    {
        return tykajLacze(sterownik(), *port, warunek, ticks, [this] {
            if (zegarZLaczem)
                zegar.Przesun(TSterownik::OkresZegara);
        });
    }

    /// Nothing but live-data requests in the last few link ticks.
    bool spokoj()
    {
        const std::size_t n = model.zadania.size();
        for (int i = 0; i < 4; ++i)
            tyknijLacze(sterownik(), *port);
        for (std::size_t k = n; k < model.zadania.size(); ++k)
            if (model.zadania[k].typ != Ramka::Typy::Biezace)
                return false;
        return true;
    }

    /// Lets the link send whatever was asked of it.
    void wyslijWszystko()
    {
        tykaj([this] { return spokoj(); }, 200);
    }

    /// The requests of this type and subtype the emulator received, from the n-th on.
    std::vector<OdebraneZadanie> zadania(int typ, int podtyp, std::size_t od = 0) const
    {
        return model.ZadaniaRodzaju(typ, podtyp, od);
    }

    /// Whether the engine told the window this message.
    bool otrzymano(int kod) const { return testsupport::otrzymano(komunikaty, kod); }

    /// The numbers of every message of this code the engine told the window, in order.
    std::vector<int> numery(int kod) const { return testsupport::numery(komunikaty, kod); }

    /// Whether a command of this code reached the engine from the window's side.
    bool wyslano(int kod) const { return testsupport::otrzymano(komendy, kod); }

    /// A recording fake of one of the page's callbacks: each call is written down by name.
    std::function<void()> zapisujacy(const char* nazwa)
    {
        return [this, nazwa] { wywolania.emplace_back(nazwa); };
    }
    int ileRazy(const std::string& nazwa) const
    {
        int n = 0;
        for (const std::string& w : wywolania)
            n += w == nazwa ? 1 : 0;
        return n;
    }

    EmulatorSterownika model;
    TSilnikAplikacji silnik;
    PortEmulatora* port = nullptr;
    ZegarReczny zegar;
    /// The page's clock moves on with the link's ticks, as the window's does where both run on
    /// one clock; otherwise it moves only when the test moves it.
    bool zegarZLaczem = false;
    std::shared_ptr<PytaniaWTrakcieLacza> prompts;
    std::unique_ptr<QWidget> okno;
    QTabWidget* zakladki = nullptr;
    /// Where the engine's messages go on to, as the window routes them to its pages.
    TOnKomunikat doStrony;
    /// Every message the engine told the window: code, number.
    std::vector<std::pair<int, int>> komunikaty;
    /// Every command that reached the engine from the window's side: code, number.
    std::vector<std::pair<int, int>> komendy;
    /// The page's calls of its recording fakes, by name, in order.
    std::vector<std::string> wywolania;
};
