#include "OknoTestowe.h"
#include "OknoZEmulatorem.h"

#include "LTCarInfoControl.h"
#include "LTCzasWtrysku.h"
#include "LTKontrolkaNastawy1.h"
#include "LTVisualParamControl.h"
#include "LTVisualStatusControl.h"
#include "FakeFtd2xx.h"
#include "MostFtdiEmulatora.h"
#include "TFrmRamkiZamrozone.h"
#include "TFtdi.h"
#include "TFrmSterownikInfo.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <QTextEdit>

namespace {

constexpr int Silnik = TSilnikAplikacji::NadawcaSilnik;

/// A live-data frame: block 1 of 7 bytes, block 2 of 31, four injector pairs, a map-learning row.
std::vector<std::uint8_t> ramkaBiezaca(std::uint8_t statusA, std::uint8_t statusB, std::uint8_t typ, std::uint8_t flagi)
{
    std::vector<std::uint8_t> f{0x55, 0, 0, 0, 0x26, 0, 0, 7, statusA, statusB, typ, flagi, 0x52, 0x03, 42};
    std::vector<std::uint8_t> b2(31, 0);
    b2[0] = 100;             // parameter 3
    b2[9] = 0x12;            // fuel level: bits 1 and 4
    b2[10] = 128 + 85;       // parameter 5: 85
    f.push_back(31);
    f.insert(f.end(), b2.begin(), b2.end());
    f.push_back(16);
    for (int k = 0; k < 4; ++k) {
        f.push_back(0xE8);   // 1000 x 0.004 = 4 ms
        f.push_back(0x03);
        f.push_back(static_cast<std::uint8_t>(35 + k));
        f.push_back(0);
    }
    f.push_back(0);          // block 4
    f.insert(f.end(), {4, 2, 5, 77, 78});  // map-learning row: petrol map column 5
    f.push_back(0);          // block 6
    f.resize(128, 0);
    return f;
}

class TFrmGuiKomunikaty : public OknoTestowe
{
protected:
    void SetUp() override
    {
        OknoTestowe::SetUp();
        OtoczenieOkna o = otoczenie();
        o.podgladKomend = [this](int code, int number) { komendy.emplace_back(code, number); };
        okno = std::make_unique<TFrmGui>(o);
    }

    void wyslij(int code, int number = 0, int value = 0, const std::vector<std::uint8_t>& dane = {})
    {
        okno->ObsluzKomunikat(Silnik, code, number, value, nullptr, dane.empty() ? nullptr : dane.data(),
                              static_cast<int>(dane.size()));
    }

    int ileKomend(int code) const
    {
        int n = 0;
        for (const auto& k : komendy)
            n += k.first == code;
        return n;
    }

    TModulJezyka& jezyk() { return *okno->Jezyk(); }

    std::vector<std::pair<int, int>> komendy;
};

}  // namespace

TEST_F(TFrmGuiKomunikaty, SessionByteAndIgnoredMessages)
{
    wyslij(77, 0x0A);
    EXPECT_EQ(okno->findChild<QLabel*>("pnlSesja")->text(), "0x0A");
    wyslij(77, 0xC3);
    EXPECT_EQ(okno->findChild<QLabel*>("pnlSesja")->text(), "0xC3");
    for (int code : {68, 79, 141, 500})
        wyslij(code, 1, 1);
    EXPECT_TRUE(komendy.empty());
    // Another sender is not the engine.
    okno->ObsluzKomunikat(7, 77, 0x11, 0, nullptr, nullptr, 0);
    EXPECT_EQ(okno->findChild<QLabel*>("pnlSesja")->text(), "0xC3");
}

TEST_F(TFrmGuiKomunikaty, SidePanelAndBigGaugesWriteEveryLambdaValueAlike)
{
    LTVisualParamControl* lambda = okno->WyswietlaczParametru(7);
    ASSERT_NE(lambda, nullptr);
    const QLocale przed;
    struct Przypadek
    {
        QLocale jezyk;
        QString trzy;          // raw 3: 3 x 0.005 is stored just below 0.015
        QString dwadziesciaPiec;  // raw 25: exactly 0.125
    };
    const Przypadek przypadki[] = {
        {QLocale(QLocale::English), QStringLiteral("0.01 "), QStringLiteral("0.13 ")},
        {QLocale(QLocale::Polish), QStringLiteral("0,01 "), QStringLiteral("0,13 ")},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.jezyk.name().toStdString());
        QLocale::setDefault(p.jezyk);
        for (int surowa = 0; surowa < 256; ++surowa) {
            auto f = ramkaBiezaca(0x00, 0x01, 0, 0);
            f[20] = static_cast<std::uint8_t>(surowa);  // lambda probe 1, the word at block 2 + 5
            f[21] = 0;
            wyslij(50, 0, 0, f);
            ASSERT_EQ(lambda->TekstWartosci(), okno->TekstParametru(7)) << surowa;
            if (surowa == 3) {
                EXPECT_TRUE(lambda->TekstWartosci().startsWith(p.trzy)) << lambda->TekstWartosci().toStdString();
            } else if (surowa == 25) {
                EXPECT_TRUE(lambda->TekstWartosci().startsWith(p.dwadziesciaPiec))
                    << lambda->TekstWartosci().toStdString();
            }
        }
    }
    QLocale::setDefault(przed);
}

TEST_F(TFrmGuiKomunikaty, LiveFrameFillsDisplaysRowsMapAndScope)
{
    okno->PokazCzasyWtrysku(4);
    okno->Oscyloskop()->SetFrameSize(128);  // the scope page sets it from the identification
    const int ramekPrzed = okno->Oscyloskop()->Model().Count();
    const auto f = ramkaBiezaca(0x03, 0x01, 0, 0);
    wyslij(50, 0, 0, f);

    TSilnikAplikacji& s = *okno->Silnik();
    const double obroty = 0x0352 * s.OdczytajParametrBiezacy(1).Scale;
    EXPECT_DOUBLE_EQ(s.OdczytajParametrBiezacy(1).Value, obroty);
    EXPECT_DOUBLE_EQ(okno->rpmValue, obroty);
    EXPECT_DOUBLE_EQ(s.OdczytajParametrBiezacy(5).Value, 85.0);
    EXPECT_DOUBLE_EQ(s.OdczytajParametrBiezacy(10).Value, 0x12);
    if (LTVisualParamControl* d = okno->WyswietlaczParametru(5)) {
        EXPECT_TRUE(d->TekstWartosci().contains("85")) << d->TekstWartosci().toStdString();
    }

    // Gas mode with ignition: the highest fuel bit gives level 5, the lamp is lit.
    EXPECT_FALSE(okno->onPetrol);
    EXPECT_TRUE(okno->ignitionOn);
    EXPECT_EQ(okno->PoziomCentralki(), 5);
    EXPECT_EQ(okno->IkonaCentralki(), 1);

    for (std::size_t k = 0; k < 4; ++k) {
        LTCzasWtrysku* w = okno->ListaWtryskow()[k];
        EXPECT_TRUE(w->Lewy()->TekstWartosci().startsWith("4")) << w->Lewy()->TekstWartosci().toStdString();
        EXPECT_TRUE(w->Prawy()->TekstWartosci().startsWith(QString::number(3.5 + 0.1 * static_cast<double>(k)))) << k;
    }
    const auto& obraz = s.Sterownik()->ObrazSterownika;
    EXPECT_EQ(obraz[5 * 32], 77);
    EXPECT_EQ(obraz[5 * 32 + 1], 78);
    EXPECT_EQ(obraz[5 * 32 + 2], 0);
    EXPECT_EQ(okno->Oscyloskop()->Model().Count(), ramekPrzed + 1);

    // Error flags start the error-beep timer; a clean frame stops it.
    wyslij(50, 0, 0, ramkaBiezaca(0x43, 0x01, 0, 0));
    EXPECT_TRUE(okno->liveErrorFlag);
    EXPECT_TRUE(okno->tmrFlgBledow.isActive());
    wyslij(50, 0, 0, f);
    EXPECT_FALSE(okno->liveErrorFlag);
    EXPECT_FALSE(okno->tmrFlgBledow.isActive());

    // Without ignition the level shows 0.
    wyslij(50, 0, 0, ramkaBiezaca(0x00, 0x00, 0, 0));
    EXPECT_EQ(okno->PoziomCentralki(), 0);
    EXPECT_EQ(okno->IkonaCentralki(), 0);
}

TEST_F(TFrmGuiKomunikaty, StateMessagesAndWorkStateRegister)
{
    wyslij(50, 0, 0, ramkaBiezaca(0x00, 0x01, 253, 0));
    EXPECT_EQ(okno->pnlKomunikaty->text(), "0");
    const QString rejestr = okno->memoRejestrStanuPracy->toPlainText();
    EXPECT_TRUE(rejestr.contains(jezyk().TekstKZ(56))) << rejestr.toStdString();  // ignition appears
    EXPECT_TRUE(rejestr.split('\n').contains("0")) << rejestr.toStdString();

    wyslij(50, 0, 0, ramkaBiezaca(0x00, 0x01, 1, 0x03));
    EXPECT_EQ(okno->pnlKomunikaty->text(), " " + jezyk().TekstKZ(53) + " / " + jezyk().TekstKZ(54));
    EXPECT_FALSE(okno->tmrCzyscKomunikat.isActive());

    // Type 0 with text still shown: the panel is cleared later.
    wyslij(50, 0, 0, ramkaBiezaca(0x00, 0x01, 0, 0));
    EXPECT_TRUE(okno->tmrCzyscKomunikat.isActive());

    // Highlight and gas-pressure drop become set; the ignition goes off; RPM appears.
    okno->memoRejestrStanuPracy->clear();
    wyslij(50, 0, 0, ramkaBiezaca(0x00, 0x28, 10, 0x20));
    const QStringList wiersze = okno->memoRejestrStanuPracy->toPlainText().split('\n');
    EXPECT_EQ(wiersze, (QStringList{jezyk().TekstKZ(5), jezyk().TekstKZ(57), jezyk().TekstKZ(58), jezyk().TekstKZ(6)}));

    // Type 252 asks for the settings and the 2D multiplier again.
    wyslij(50, 0, 0, ramkaBiezaca(0x00, 0x28, 252, 0));
    EXPECT_EQ(ileKomend(135), 1);
}

TEST_F(TFrmGuiKomunikaty, ErrorsAreListedCurrentAndStored)
{
    std::vector<std::uint8_t> f(64, 0);
    f[9] = 0x02;   // error 2 current
    f[17] = 5;     // error 2 stored 5 times
    f[56] = 2;     // information 2 pending (count 2)
    f[16] = 255;   // information 1: 255 means none
    wyslij(61, 0, 0, f);
    EXPECT_EQ(okno->memBledyBiezace->toPlainText().trimmed(), jezyk().TekstBB(2));
    EXPECT_EQ(okno->memBledyZarejestrowane->toPlainText().trimmed(), jezyk().TekstBB(2));

    // Pending entries only for the service page's user.
    okno->advPageControl->setTabVisible(okno->advPageControl->indexOf(okno->atbsAdminMode), true);
    wyslij(61, 0, 0, f);
    EXPECT_TRUE(okno->memBledyZarejestrowane->toPlainText().contains("Oczekujący [2]  " + jezyk().Tekst13(2)));

    wyslij(62);
    EXPECT_TRUE(okno->memBledyBiezace->toPlainText().isEmpty());
    EXPECT_TRUE(okno->memBledyZarejestrowane->toPlainText().isEmpty());
}

TEST_F(TFrmGuiKomunikaty, ChangeHistoryRecordsEveryKindOnce)
{
    std::vector<std::uint8_t> f(6 + 512, 0xFF);
    wyslij(65, 0, 0, f);
    ASSERT_EQ(komendy.size(), 1u);
    EXPECT_EQ(komendy[0], std::make_pair(67, 0));  // record 0 of a first connection
    EXPECT_EQ(okno->Historia().Wolne().size(), 15u);  // records 1 to 15

    wyslij(71, 5);   // an address without a follow-up still records kind 1
    wyslij(71, 6);   // the same kind again writes nothing
    wyslij(62);
    wyslij(69);
    wyslij(70);
    std::vector<int> zapisy;
    for (const auto& k : komendy)
        if (k.first == 67)
            zapisy.push_back(k.second);
    EXPECT_EQ(zapisy, (std::vector<int>{0, 32, 32, 32, 32}));
    EXPECT_EQ(okno->Historia().Wpisy().back().Maska, 0x01 | 0x04 | 0x08 | 0x20);
}

TEST_F(TFrmGuiKomunikaty, SettingWrittenFollowUps)
{
    wyslij(71, 184);
    EXPECT_EQ(ileKomend(104), 1);
    wyslij(71, 179);
    EXPECT_EQ(ileKomend(45), 1);
}

TEST_F(TFrmGuiKomunikaty, IdentificationVersionGate)
{
    struct Przypadek
    {
        std::array<std::int32_t, 4> wymagana;
        bool rozlacza;
    };
    const Przypadek przypadki[] = {
        {{0, 0, 0, 35}, true},   // the fourth numbers compared alone
        {{1, 0, 0, 34}, false},
        {{2, 0, 0, 0}, true},
        {{1, 9, 9, 0}, false},
    };
    for (const auto& p : przypadki) {
        komendy.clear();
        prompts->shown.clear();
        okno->Silnik()->Informacje.WymaganaWersjaProgramu = p.wymagana;
        okno->Silnik()->Informacje.NazwaSterownika = "  ABC123 ";
        wyslij(54);
        EXPECT_EQ(ileKomend(47), p.rozlacza ? 1 : 0) << p.wymagana[3];
        EXPECT_EQ(prompts->shown.size(), p.rozlacza ? 1u : 0u);
        if (p.rozlacza) {
            EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(11));
        }
        EXPECT_TRUE(okno->windowTitle().contains("  ver. "));
        EXPECT_EQ(okno->lastControllerName, "ABC123");
        EXPECT_FALSE(okno->offlineFileMode);
    }
}

TEST_F(TFrmGuiKomunikaty, CarInformationFillsTheFields)
{
    LTCarInfoControl* vin = nullptr;
    LTCarInfoControl* marka = nullptr;
    LTCarInfoControl* silnik = nullptr;
    for (LTCarInfoControl* p : okno->ListaInformacjiAuta()) {
        if (p->Numer() == 1)
            vin = p;
        else if (p->Numer() == 2)
            marka = p;
        else if (p->Numer() == 4)
            silnik = p;
    }
    ASSERT_TRUE(vin && marka && silnik);
    ASSERT_GT(marka->ListaRozwijana()->count(), 1);
    const QString nazwaMarki = marka->ListaRozwijana()->itemText(1);

    // Value 2: a stored text up to its zero byte; the first byte CR leaves the VIN empty.
    QByteArray tekst = "\r" + nazwaMarki.toLatin1() + "\r\rAKL\r";
    std::vector<std::uint8_t> dane(tekst.begin(), tekst.end());
    dane.push_back(0);
    dane.push_back('X');
    int zdarzenia = 0;
    for (LTCarInfoControl* p : okno->ListaInformacjiAuta())
        p->OnKomunikat = [&zdarzenia](int, int, int, int, void*, const std::uint8_t*, int) { ++zdarzenia; };
    wyslij(63, 0, 2, dane);
    EXPECT_TRUE(vin->PoleEdycji()->text().isEmpty());
    EXPECT_EQ(marka->ListaRozwijana()->currentText(), nazwaMarki);
    EXPECT_EQ(silnik->PoleEdycji()->text(), "AKL");
    EXPECT_EQ(zdarzenia, 0);

    // Value 1: the block of a reply frame from byte 6; a make not in the list stays unselected.
    std::vector<std::uint8_t> ramka(6, 0);
    for (char c : QByteArray("WVW1\rNo such make\r\rENG\r"))
        ramka.push_back(static_cast<std::uint8_t>(c));
    ramka.resize(6 + 256, 0);
    wyslij(63, 0, 1, ramka);
    EXPECT_EQ(vin->PoleEdycji()->text(), "WVW1");
    EXPECT_EQ(marka->ListaRozwijana()->currentIndex(), -1);
    EXPECT_EQ(silnik->PoleEdycji()->text(), "ENG");
}

TEST_F(TFrmGuiKomunikaty, FreezeFramesShowTheirWindowOrSayThereAreNone)
{
    okno->Silnik()->Informacje.LiczbaCylindrow = 4;
    std::vector<std::uint8_t> obszar(2048, 0xFF);
    wyslij(129, 2048, 64, obszar);
    EXPECT_FALSE(okno->FrmRamkiZamrozone->isVisible());
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].text, jezyk().Komunikat(49));
    EXPECT_TRUE(okno->btnRamkiZamrozone->isEnabled());

    for (int i : {0, 3, 5}) {
        obszar[static_cast<std::size_t>(64 * i)] = static_cast<std::uint8_t>(i + 1);
        obszar[static_cast<std::size_t>(64 * i + 2)] = 300 >> 8;
        obszar[static_cast<std::size_t>(64 * i + 3)] = 300 & 0xFF;
        obszar[static_cast<std::size_t>(64 * i + 4)] = 5;
        obszar[static_cast<std::size_t>(64 * i + 5)] = 9;
    }
    obszar[64 * 5] = 40;  // no name: shown as the number
    wyslij(129, 2048, 64, obszar);
    ASSERT_EQ(okno->RamkiZamrozone().size(), 3u);
    TFrmRamkiZamrozone& o = *okno->FrmRamkiZamrozone;
    EXPECT_TRUE(o.isVisible());
    EXPECT_EQ(o.advsgridRamki->rowCount(), 18);
    EXPECT_EQ(o.advsgridRamki->columnCount(), 4);
    EXPECT_EQ(o.advsgridRamki->item(1, 1)->text(), "0300-05-09");
    EXPECT_EQ(o.pnlBlad->text(), okno->NazwaBledu(1));
    o.advsgridRamkiSelectCell(3, 2);
    EXPECT_EQ(o.pnlBlad->text(), "40");
    o.advsgridRamkiSelectCell(0, 2);
    EXPECT_EQ(o.pnlBlad->text(), "40");
    o.advsgridRamki->setCurrentCell(4, 2);
    EXPECT_EQ(o.pnlBlad->text(), okno->NazwaBledu(4));
    EXPECT_FALSE(okno->freezeReadPending);
}

TEST_F(TFrmGuiKomunikaty, FreezeFramesShowEveryCylinderOfTheController)
{
    std::vector<std::uint8_t> obszar(2048, 0);
    obszar[0] = 3;
    for (int k = 0; k < 8; ++k) {
        obszar[static_cast<std::size_t>(32 + 4 * k)] = 250;  // 1.00 ms
        obszar[static_cast<std::size_t>(34 + 4 * k)] = 10;   // 1.00
    }
    for (int cylindry = 4; cylindry <= 8; ++cylindry) {
        SCOPED_TRACE(cylindry);
        okno->Silnik()->Informacje.LiczbaCylindrow = cylindry;
        wyslij(129, 2048, 64, obszar);
        const QTableWidget* t = okno->FrmRamkiZamrozone->advsgridRamki;
        ASSERT_EQ(t->rowCount(), 10 + 2 * cylindry);
        // The last cylinder's two times are shown, not left empty.
        EXPECT_TRUE(t->item(10 + 2 * (cylindry - 1), 1)->text().startsWith("1.00"));
        EXPECT_TRUE(t->item(11 + 2 * (cylindry - 1), 1)->text().startsWith("1.00"));
    }
}

TEST_F(TFrmGuiKomunikaty, SupportedPidsAddOneRowEach)
{
    std::vector<std::uint8_t> f(6, 0);
    f.insert(f.end(), {0x00, 0x00, 0x00, 0x00, 0x01});  // PID 0x20 only
    f.insert(f.end(), {0x20, 0x80, 0x00, 0x00, 0x00});  // PID 0x21 only
    wyslij(138, static_cast<int>(f.size()), 0, f);
    ASSERT_EQ(okno->advgridOBD->rowCount(), 3);
    EXPECT_EQ(okno->advgridOBD->item(1, 0)->text(), "0x20");
    EXPECT_EQ(okno->advgridOBD->item(2, 0)->text(), "0x21");
    EXPECT_EQ(okno->advgridOBD->item(2, 3)->checkState(), Qt::Unchecked);
    // With rows below it the header row stays fixed: it cannot be chosen or edited.
    ASSERT_NE(okno->advgridOBD->item(0, 0), nullptr);
    EXPECT_FALSE(okno->advgridOBD->item(0, 0)->flags() & (Qt::ItemIsSelectable | Qt::ItemIsEditable));
    EXPECT_TRUE(okno->advgridOBD->item(1, 0)->flags() & Qt::ItemIsSelectable);
}

TEST_F(TFrmGuiKomunikaty, InjectorMaskSetsTheSwitchesSilently)
{
    int zdarzenia = 0;
    for (LTCzasWtrysku* w : okno->ListaWtryskow())
        w->OnKomunikat = [&zdarzenia](int, int, int, int, void*, const std::uint8_t*, int) { ++zdarzenia; };
    wyslij(1, 0b0101);
    const auto& wiersze = okno->ListaWtryskow();
    ASSERT_GE(wiersze.size(), 4u);
    EXPECT_TRUE(wiersze[0]->Przelacznik()->isChecked());
    EXPECT_FALSE(wiersze[1]->Przelacznik()->isChecked());
    EXPECT_TRUE(wiersze[2]->Przelacznik()->isChecked());
    EXPECT_FALSE(wiersze[3]->Przelacznik()->isChecked());
    EXPECT_EQ(zdarzenia, 0);
}

TEST_F(TFrmGuiKomunikaty, ControllerInformationWindowListsTheHistory)
{
    okno->PokazInformacjeSterownika();
    ASSERT_EQ(prompts->shown.size(), 1u);  // not connected: only the warning
    EXPECT_EQ(prompts->shown[0].text, jezyk().Komunikat(3));

    std::vector<std::uint8_t> f(6 + 512, 0xFF);
    wyslij(65, 0, 0, f);
    wyslij(62);
    okno->Silnik()->Informacje.CzasPracyBenzyna = {300, 5, 9};
    TFrmSterownikInfo info;
    okno->WypelnijInformacjeSterownika(info);
    EXPECT_EQ(info.lblPracaBenzyna->text(), "0300-05-09");
    EXPECT_EQ(info.lblPcName->text(), okno->computerIdentity);
    // Rows from the last entry: errors erased, then the first connection in the last row.
    ASSERT_EQ(info.AdvStringGrid1->rowCount(), 3);
    EXPECT_EQ(info.AdvStringGrid1->item(1, 1)->text(), jezyk().TekstHZ(2));
    EXPECT_EQ(info.AdvStringGrid1->item(2, 1)->text(), jezyk().TekstHZ(0));
}

TEST_F(TFrmGuiKomunikaty, NoteAndOfflineMode)
{
    okno->Memo1->setPlainText("Checked 2026");
    EXPECT_EQ(okno->Silnik()->NotatkaUstawien, "Checked 2026");

    // A file shown offline keeps its values.
    okno->offlineFileMode = true;
    wyslij(50, 0, 0, ramkaBiezaca(0x03, 0x01, 0, 0));
    EXPECT_EQ(okno->Silnik()->OdczytajParametrBiezacy(5).Value, 0.0);
    EXPECT_FALSE(okno->ignitionOn);
}

// --- the window connected to the emulator ---

namespace {

class KomunikatySterownika : public OknoZEmulatorem
{
protected:
    /// The controller answers the program's next request with this live-data frame (header
    /// included, as ramkaBiezaca builds it) instead of its own.
    void ramkaZeSterownika(std::vector<std::uint8_t> ramka)
    {
        ramka[6] = static_cast<std::uint8_t>(model.bajtSesji);
        model.usterki.cisza = 1;
        tykaj([] { return false; }, 1);
        port->Wstaw(model.Ramka(0x26, 0, std::vector<std::uint8_t>(ramka.begin() + 6, ramka.end())));
        tykaj([] { return false; }, 1);
    }

    /// Whether an editor takes input (a locked editor disables its list and value box).
    static bool zablokowany(LTKontrolkaNastawy1* e)
    {
        return !e->Lista()->isEnabled() && !e->findChild<QLineEdit*>()->isEnabled();
    }
};

}  // namespace

// Setting 63 chooses the algorithm: the standard one (1) keeps settings 48 and 49 for the
// calibration and offers setting 184 instead of 176; the other (0) frees them.
TEST_F(KomunikatySterownika, TheAlgorithmSettingLocksOrFreesItsEditorsWhenTheSettingsAreRead)
{
    struct Przypadek
    {
        int algorytm;
        bool jest176;  // the controller has setting 176
        bool zablokowane48i49;
        bool widoczny184;
        bool widoczny176;
    };
    for (const Przypadek& p : {Przypadek{1, true, true, true, false}, Przypadek{0, true, false, false, true},
                               Przypadek{0, false, false, false, false}}) {
        SCOPED_TRACE(p.algorytm);
        SCOPED_TRACE(p.jest176);
        model = EmulatorSterownika{};
        model.Domyslne();
        if (!p.jest176)
            model.flagi[176] = 0;
        model.minima[63] = 0;
        model.maksima[63] = 1;
        model.nastawy[63] = static_cast<std::uint8_t>(p.algorytm);
        komunikaty.clear();
        polacz(otoczenieNaZegarze());
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(tykaj([this] { return otrzymano(60); }, 500));
        for (int adres : {48, 49}) {
            ASSERT_NE(okno->Edytor(adres), nullptr) << adres;
            EXPECT_EQ(zablokowany(okno->Edytor(adres)), p.zablokowane48i49) << adres;
        }
        EXPECT_EQ(okno->Edytor(184)->isVisibleTo(okno.get()), p.widoczny184);
        EXPECT_EQ(okno->Edytor(176)->isVisibleTo(okno.get()), p.widoczny176);
        okno.reset();
    }
}

// The identification's byte 51 limits the cylinder settings from the moment the controller is
// known, before its own descriptions of them arrive.
TEST_F(KomunikatySterownika, TheCylinderSettingsAreLimitedByTheIdentification)
{
    model.granicaCylindrow = 6;
    polacz(otoczenieNaZegarze(), {}, false);
    ASSERT_TRUE(tykaj([this] { return otrzymano(54); }, 500));
    ASSERT_FALSE(otrzymano(60));
    for (int adres : {1, 2}) {
        ASSERT_NE(okno->Edytor(adres), nullptr) << adres;
        EXPECT_EQ(okno->Edytor(adres)->Nastawa().Max, 6) << adres;
    }
}

// The oscilloscope keeps what it recorded when the same controller answers again; another
// controller gets a channel list of its own and a new recording.
TEST_F(KomunikatySterownika, AReconnectToTheSameControllerKeepsTheOscilloscopesRecording)
{
    polacz(otoczenieNaZegarze());
    ASSERT_FALSE(HasFatalFailure());
    const ScopeModel& nagranie = okno->Oscyloskop()->Model();
    ASSERT_TRUE(tykaj([&] { return nagranie.Count() >= 10; }, 500));
    const int przed = nagranie.Count();

    // The user disconnects and connects again from the menu.
    okno->menuPolaczRozlacz->trigger();
    ASSERT_TRUE(tykaj([this] { return !okno->Silnik()->CzyPolaczony(); }, 100));
    komunikaty.clear();
    okno->menuPolaczRozlacz->trigger();
    ASSERT_TRUE(tykaj([this] { return okno->Silnik()->CzyPolaczony() && otrzymano(50); }, 500));
    EXPECT_GT(nagranie.Count(), przed) << "the recording started again";
}

// An FTDI adapter's driver older than 2.08.02 is worth one warning; that version itself and
// newer ones of major number 2 are not, and any other major number counts as too old.
TEST_F(KomunikatySterownika, AnOldFtdiDriverIsWarnedAboutOnceAndTheThresholdVersionIsNot)
{
    struct Przypadek
    {
        unsigned wersja;
        bool ostrzega;
    };
    for (const Przypadek& p : {Przypadek{0x00020802, false}, Przypadek{0x00020900, false},
                               Przypadek{0x00020801, true}, Przypadek{0x00030900, true}}) {
        SCOPED_TRACE(p.wersja);
        fake_ftd2xx_reset();
        ASSERT_EQ(fake_ftd2xx_add_device("FT1", "FT232R USB UART"), 0);
        fake_ftd2xx_set_driver_version(p.wersja);
        MostFtdiEmulatora most(model);
        most.Podlacz(0);
        // The adapter is the port the program used last.
        zapisz({{"3", TSterownik::PortFtdiOd}, {"12", "FT1"}});
        ustawienia = std::make_shared<ProgramSettings>(plikUstawien());
        prompts->shown.clear();
        komunikaty.clear();
        polacz(otoczenieNaZegarze(), [](TFrmGui& o) {
            o.Silnik()->Sterownik()->UstawPortFtdi(std::make_unique<TFtdi>(QStringLiteral(ORVO_FAKE_FTD2XX)));
        });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(fake_ftd2xx_open_device(), 0) << "the link is not on the adapter";
        // The warning waits a second after the identification.
        zegar.Przesun(900);
        EXPECT_TRUE(prompts->shown.empty()) << "the warning came at once";
        zegar.Przesun(200);
        if (p.ostrzega) {
            ASSERT_EQ(prompts->shown.size(), 1u) << "no warning";
            EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(37));
            // Once per run: the next identification says nothing more.
            okno->menuPolaczRozlacz->trigger();
            ASSERT_TRUE(tykaj([this] { return !okno->Silnik()->CzyPolaczony(); }, 100));
            komunikaty.clear();
            okno->menuPolaczRozlacz->trigger();
            ASSERT_TRUE(tykaj([this] { return otrzymano(54); }, 500));
            zegar.Przesun(3000);
            EXPECT_EQ(prompts->shown.size(), 1u);
        } else {
            EXPECT_TRUE(prompts->shown.empty());
        }
        okno.reset();
        fake_ftd2xx_reset();
    }
}

// A state message stays on the panel until a frame without one has been followed by four
// seconds of quiet; the error beeper runs while the live data carry the error flag.
TEST_F(KomunikatySterownika, TheMessagePanelAndTheErrorBeeperFollowTheLiveFramesOnTheClock)
{
    polacz(otoczenieNaZegarze());
    ASSERT_FALSE(HasFatalFailure());
    ramkaZeSterownika(ramkaBiezaca(0x00, 0x01, 1, 0x03));
    const QString tekst = okno->pnlKomunikaty->text();
    EXPECT_EQ(tekst, " " + okno->Jezyk()->TekstKZ(53) + " / " + okno->Jezyk()->TekstKZ(54));
    ramkaZeSterownika(ramkaBiezaca(0x00, 0x01, 0, 0));
    zegar.Przesun(3900);
    EXPECT_EQ(okno->pnlKomunikaty->text(), tekst) << "cleared too soon";
    zegar.Przesun(200);
    EXPECT_TRUE(okno->pnlKomunikaty->text().isEmpty());

    ramkaZeSterownika(ramkaBiezaca(0x43, 0x01, 0, 0));
    EXPECT_TRUE(okno->tmrFlgBledow.isActive());
    zegar.Przesun(2500);
    EXPECT_TRUE(okno->tmrFlgBledow.isActive()) << "the beeper stopped with the flag still set";
    ramkaZeSterownika(ramkaBiezaca(0x03, 0x01, 0, 0));
    zegar.Przesun(1100);
    EXPECT_FALSE(okno->tmrFlgBledow.isActive());
}

// The operating-mode light asks the controller to go to petrol when clicked; without a
// controller it says there is none. The central-unit picture does the same within its area.
TEST_F(KomunikatySterownika, TheModeLightAndTheCentralUnitPictureSwitchToPetrol)
{
    auto naBenzyne = [this] {
        return std::count_if(model.zadania.begin(), model.zadania.end(),
                             [](const OdebraneZadanie& z) { return z.typ == 0x08 && z.podtyp == 1; });
    };
    okno = std::make_unique<TFrmGui>(otoczenieNaZegarze());
    okno->show();
    LTVisualStatusControl* tryb = okno->findChild<LTVisualStatusControl*>(QStringLiteral("ltstatTrybPracy"));
    ASSERT_NE(tryb, nullptr);
    QTest::mouseClick(tryb, Qt::LeftButton);
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(3));
    okno.reset();

    polacz(otoczenieNaZegarze());
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(tryb = okno->findChild<LTVisualStatusControl*>(QStringLiteral("ltstatTrybPracy")), Qt::LeftButton);
    ASSERT_TRUE(tykaj([&] { return naBenzyne() == 1; }, 10));

    QLabel* centralka = okno->imgCentralka;
    ASSERT_TRUE(centralka->isVisible());
    // The switch's area lies right of the middle of the 104 x 84 picture, centred in its label.
    const QPoint srodek((centralka->width() - 104) / 2 + 70, (centralka->height() - 84) / 2 + 50);
    const QPoint naZewnatrz(1, 1);
    QTest::mouseMove(centralka, naZewnatrz);
    QTest::mouseClick(centralka, Qt::LeftButton, {}, naZewnatrz);
    tykaj([] { return false; }, 5);
    EXPECT_EQ(naBenzyne(), 1) << "a click beside the picture";
    QTest::mouseMove(centralka, srodek);
    QTest::mouseClick(centralka, Qt::LeftButton, {}, srodek);
    EXPECT_TRUE(tykaj([&] { return naBenzyne() == 2; }, 10));
    EXPECT_EQ(prompts->shown.size(), 1u);
}

// While connecting, the connection light counts the steps; the first live frame swaps it for
// the central-unit picture, once. A disconnect puts the light back and zeroes the displays.
TEST_F(KomunikatySterownika, TheConnectionLightCountsTheStepsAndTheDisconnectResetsTheDisplays)
{
    polacz(otoczenieNaZegarze(), {}, false);
    ASSERT_FALSE(HasFatalFailure());
    LTVisualStatusControl* polaczenie = okno->findChild<LTVisualStatusControl*>(QStringLiteral("ltstatPolaczenie"));
    ASSERT_NE(polaczenie, nullptr);
    QStringList napisy;
    ASSERT_TRUE(tykaj(
        [&] {
            if (napisy.isEmpty() || napisy.back() != polaczenie->Napis())
                napisy << polaczenie->Napis();
            return otrzymano(50);
        },
        500));
    const QString laczenie = okno->Jezyk()->TekstStatusu(1);
    EXPECT_TRUE(napisy.contains(laczenie + " (3/10)")) << napisy.join(" | ").toStdString();
    EXPECT_TRUE(napisy.contains(laczenie + " (10/10)")) << napisy.join(" | ").toStdString();
    EXPECT_TRUE(polaczenie->isHidden());
    EXPECT_FALSE(okno->imgCentralka->isHidden());
    EXPECT_EQ(okno->Silnik()->Sterownik()->KrokPolaczenia, 1);
    EXPECT_EQ(okno->menuPolaczRozlacz->property("Tag").toInt(), 6);
    // The session byte the controller was given.
    EXPECT_EQ(okno->findChild<QLabel*>("pnlSesja")->text(),
              QStringLiteral("0x") + QStringLiteral("%1").arg(model.bajtSesji, 2, 16, QLatin1Char('0')).toUpper());
    tykaj([] { return false; }, 5);
    EXPECT_TRUE(polaczenie->isHidden()) << "later frames swap the picture again";
    const QString obroty = okno->WyswietlaczParametru(1)->TekstWartosci();

    okno->menuPolaczRozlacz->trigger();
    ASSERT_TRUE(tykaj([this] { return otrzymano(49); }, 100));
    EXPECT_FALSE(polaczenie->isHidden());
    EXPECT_EQ(polaczenie->Stan(), 0);
    EXPECT_EQ(okno->ListaStatusow()[1]->Indeks(), 3);
    EXPECT_EQ(okno->ListaStatusow()[2]->Indeks(), 7);
    EXPECT_EQ(okno->menuPolaczRozlacz->property("Tag").toInt(), 5);
    EXPECT_EQ(okno->windowTitle(), okno->baseCaption);
    for (LTVisualParamControl* d : okno->ListaParametrow()) {
        LTVisualParamControl zero(nullptr, d->Styl());
        zero.UstawParametr(d->Parametr());
        zero.SetValue(0.0);
        EXPECT_EQ(d->TekstWartosci(), zero.TekstWartosci()) << d->objectName().toStdString();
    }
    EXPECT_NE(okno->WyswietlaczParametru(1)->TekstWartosci(), obroty) << "the engine speed was 0 before";
}

// The service interval: the user's choice becomes the due hour of gas work (50 km an hour),
// sent as three settings; "none" switches it off. Without a controller nothing is sent.
TEST_F(KomunikatySterownika, TheServiceIntervalIsSentAsThreeSettings)
{
    std::vector<std::pair<int, int>> komendy;
    OtoczenieOkna o = otoczenieNaZegarze();
    o.podgladKomend = [&komendy](int kod, int numer) {
        if (kod >= 114 && kod <= 116)
            komendy.emplace_back(kod, numer);
    };
    okno = std::make_unique<TFrmGui>(o);
    okno->show();
    QComboBox* przeglad = okno->cbxCzasDoPrzegladu;
    ASSERT_EQ(przeglad->itemText(przeglad->count() - 1), "20000");
    QTest::keyClick(przeglad, Qt::Key_End);
    EXPECT_TRUE(komendy.empty());
    okno.reset();

    // The controller has run 1200 hours on gas.
    polacz(o);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(tykaj([this] { return otrzymano(60); }, 500));
    EXPECT_TRUE(okno->lblPracaGaz->text().startsWith("1200-")) << okno->lblPracaGaz->text().toStdString();
    przeglad = okno->cbxCzasDoPrzegladu;
    QTest::keyClick(przeglad, Qt::Key_Home);
    komendy.clear();
    QTest::keyClick(przeglad, Qt::Key_End);
    EXPECT_EQ(komendy, (std::vector<std::pair<int, int>>{{114, 1}, {115, 1600 & 0xFF}, {116, 1600 >> 8}}));
    EXPECT_TRUE(okno->lblCzasDoPrzegldu->text().startsWith("0400-")) << okno->lblCzasDoPrzegldu->text().toStdString();

    komendy.clear();
    QTest::keyClick(przeglad, Qt::Key_Home);
    EXPECT_EQ(komendy, (std::vector<std::pair<int, int>>{{114, 0}}));
    EXPECT_EQ(okno->lblCzasDoPrzegldu->text(), "-");
}

// The errors page reads the controller's errors: the current ones, and the stored ones with
// their counts (255 meaning none).
TEST_F(KomunikatySterownika, TheErrorsPageListsTheCurrentAndTheStoredErrors)
{
    model.bledy.assign(64, 0);
    model.bledy[9 - 6] = 0x02;   // error 2 current
    model.bledy[17 - 6] = 5;     // error 2 stored 5 times
    model.bledy[16 - 6] = 255;   // information 1: none
    polacz(otoczenieNaZegarze());
    ASSERT_FALSE(HasFatalFailure());
    QTabBar* zakladki = okno->advPageControl->tabBar();
    QTest::mouseClick(zakladki, Qt::LeftButton, {}, zakladki->tabRect(okno->advPageControl->indexOf(okno->atbsBledy)).center());
    ASSERT_EQ(okno->advPageControl->currentWidget(), okno->atbsBledy);
    ASSERT_TRUE(tykaj([this] { return !okno->memBledyBiezace->toPlainText().trimmed().isEmpty(); }, 100));
    EXPECT_EQ(okno->memBledyBiezace->toPlainText().trimmed(), okno->Jezyk()->TekstBB(2));
    EXPECT_EQ(okno->memBledyZarejestrowane->toPlainText().trimmed(), okno->Jezyk()->TekstBB(2));

    // Erased at the user's word: both lists empty.
    prompts->answers = {Prompts::Answer::Yes};
    QTest::mouseClick(okno->findChild<QPushButton*>(QStringLiteral("btnKasujBledy")), Qt::LeftButton);
    ASSERT_TRUE(tykaj([this] { return otrzymano(62); }, 100));
    EXPECT_TRUE(okno->memBledyBiezace->toPlainText().isEmpty());
    EXPECT_TRUE(okno->memBledyZarejestrowane->toPlainText().isEmpty());
}
