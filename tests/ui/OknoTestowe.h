#pragma once

#include "IdentyfikacjaSterownika.h"
#include "KomendySilnika.h"
#include "KomunikatyLacza.h"
#include "KontrolkiOkna.h"
#include "LTKontrolkaNastawy1.h"
#include "LTVisualStatusControl.h"
#include "PlikiOkna.h"
#include "ProgramSettings.h"
#include "Prompts.h"
#include "Ramka.h"
#include "ScriptedPrompts.h"
#include "TFrmGui.h"
#include "TSilnikAplikacji.h"
#include "ZegarTestowy.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

/// The main window's editor of a setting, found by its name as the layout and the language
/// module find it; null when the window has none. A small window's own editor of the same
/// setting is not the main window's: where both exist, the one in the main window counts.
inline LTKontrolkaNastawy1* edytorNastawy(const QWidget& okno, int adres)
{
    const auto edytory =
        okno.findChildren<LTKontrolkaNastawy1*>(LTKontrolkaNastawy1::PrefiksNazwy + QString::number(adres));
    for (LTKontrolkaNastawy1* e : edytory)
        if (e->window() == &okno)
            return e;
    return edytory.value(0);
}

/// Whether the side panel's work-mode light shows petrol, as the last live frame said.
inline bool swiatloBenzyny(const QObject& okno)
{
    constexpr int Benzyna = 3;
    const auto* s = kontrolkaOkna<LTVisualStatusControl>(okno, "ltstatTrybPracy");
    return s && s->Pokazany() && s->Indeks() == Benzyna;
}

/// Whether the side panel's ignition light shows the ignition on, as the last live frame said.
inline bool swiatloStacyjki(const QObject& okno)
{
    constexpr int StacyjkaWlaczona = 8;
    const auto* s = kontrolkaOkna<LTVisualStatusControl>(okno, "ltstatStacyjka");
    return s && s->Pokazany() && s->Indeks() == StacyjkaWlaczona;
}

/// A main window on a settings file, language folder and data folder of its own, with
/// scripted prompts.
class OknoTestowe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_katalog.isValid());
        prompts = std::make_shared<ScriptedPrompts>();
        Prompts::setInstance(prompts);
        ustawienia = std::make_shared<ProgramSettings>(plikUstawien());
    }

    void TearDown() override
    {
        okno.reset();
        Prompts::setInstance(nullptr);
    }

    QString plikUstawien() const { return m_katalog.filePath(QStringLiteral("settings.ini")); }
    QString folderDanych() const { return m_katalog.filePath(QStringLiteral("Documents/fumarex")); }
    QString folderJezykow() const { return m_katalog.filePath(QStringLiteral("program")); }

    /// Writes values into the settings file before the window starts (an existing key).
    void zapisz(std::initializer_list<std::pair<const char*, QVariant>> wartosci)
    {
        QSettings s(plikUstawien(), QSettings::IniFormat);
        for (const auto& [nazwa, wartosc] : wartosci)
            s.setValue(QString::fromLatin1(nazwa), wartosc);
        s.sync();
    }

    OtoczenieOkna otoczenie() const
    {
        OtoczenieOkna o;
        o.ustawienia = ustawienia;
        o.folderyJezykow = {folderJezykow()};
        o.folderDanych = folderDanych();
        o.bibliotekaObd = m_katalog.filePath(QStringLiteral("no-such-ftd2xx.so"));
        o.uspienieSystemu = false;
        return o;
    }

    /// The same, with the window on the test's clock: its timers fire only as the test moves
    /// `zegar` on, and its time is the time the clock was moved.
    OtoczenieOkna otoczenieNaZegarze()
    {
        OtoczenieOkna o = otoczenie();
        o.zegar = &zegar;
        return o;
    }

    TFrmGui& utworz()
    {
        okno = std::make_unique<TFrmGui>(otoczenie());
        return *okno;
    }

    /// Files dragged onto the main window and dropped there.
    void upusc(const QStringList& pliki)
    {
        ASSERT_TRUE(okno->acceptDrops()) << "the window takes no dropped files";
        QList<QUrl> adresy;
        for (const QString& p : pliki)
            adresy << QUrl::fromLocalFile(p);
        QMimeData dane;
        dane.setUrls(adresy);
        const QPoint srodek = okno->rect().center();
        QDragEnterEvent wejscie(srodek, Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(okno.get(), &wejscie);
        EXPECT_TRUE(wejscie.isAccepted());
        QDropEvent upuszczenie(QPointF(srodek), Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(okno.get(), &upuszczenie);
    }

    /// The controller link reports to the engine as a link would: the connection state it is in.
    void stanLacza(int stan)
    {
        okno->Silnik()->ObsluzKomunikat(Nadawca::Sterownik, KomunikatLacza::StanPolaczenia, stan, 0, nullptr, nullptr,
                                        0);
    }

    /// The link hands the engine an identification reply of a controller with this many cylinders,
    /// from its application or its boot loader.
    void identyfikacjaLacza(int cylindry, bool bootloader = false)
    {
        namespace R = RamkaIdentyfikacji;
        std::vector<std::uint8_t> r(R::Bajty85_89 + 5, 0);
        r[R::Dane] = bootloader ? 1 : 0;
        r[R::LiczbaCylindrow] = static_cast<std::uint8_t>(cylindry);
        okno->Silnik()->ObsluzKomunikat(Nadawca::Sterownik, KomunikatLacza::Identyfikacja, static_cast<int>(r.size()),
                                        0, nullptr, r.data(), static_cast<int>(r.size()));
    }

    /// How long after it is first shown the window starts up (and starts the link).
    static constexpr int OkresRozruchu = 100;

    std::shared_ptr<ScriptedPrompts> prompts;
    std::shared_ptr<ProgramSettings> ustawienia;
    std::unique_ptr<TFrmGui> okno;
    ZegarTestowy zegar;

private:
    QTemporaryDir m_katalog;
};
