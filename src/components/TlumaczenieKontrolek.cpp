/*
 * Fills the program's own controls with texts from the language module. Each rule tries a
 * dynamic_cast of the given object to one control type. On a match it writes that control's names,
 * hints, units or captions and returns true; otherwise it returns false. Reguly hands the rules
 * over in a fixed order. Section lookups pass the key itself as the third argument of TekstSekcji.
 * Two rules also update state kept on the module: the longest setting name and the longest name of
 * a visible parameter display.
 */
#include "TlumaczenieKontrolek.h"

#include "LTCarInfoControl.h"
#include "LTCzasWtrysku.h"
#include "LTKontrolkaNastawy1.h"
#include "LTPidObdSelect.h"
#include "LTVisualParamControl.h"
#include "LTVisualStatusControl.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"
#include "TWykres3D.h"

namespace {

// Zero-padded decimal text of at least the given width, e.g. cyfry(7, 3) gives "007". A wider
// number is not cut: cyfry(1234, 3) gives "1234".
QString cyfry(int liczba, int szerokosc)
{
    return QStringLiteral("%1").arg(liczba, szerokosc, 10, QLatin1Char('0'));
}

// Setting names and their "..." hints: section 3, "N" + address + "00" / "01".
constexpr int SekcjaNastaw = 3;
// Car-information captions: section 5, "CINF" + field number.
constexpr int SekcjaInformacjiAuta = 5;
// Section 15 holds the unit texts, by unit number.
constexpr int SekcjaJednostek = 15;
constexpr int SekcjaKomponentow = 4;
// Dialog texts of an OBD row's support state.
constexpr int TekstPidObslugiwany = 5;
constexpr int TekstPidNieobslugiwany = 6;
// The oscilloscope's two bars are channels of their own keys.
constexpr int KluczPaskaTrybu = -1;
constexpr int KluczPaskaBledow = -2;
constexpr int TekstPaskaTrybu = 40;
const QString KluczPaskaBledowTekst = QStringLiteral("050000");
// The map chart's texts: section 11, keys "00001" onwards; its algorithm button names the edition.
constexpr int SekcjaWykresu = 11;
constexpr int TekstEdycji = 14;

// The key is "N" plus the three-digit address. For address 12 the name is looked up under "N01200"
// and the hint under "N01201". Odswiez comes last, after the name, unit, hint and list are in
// place.
bool edytorNastawy(QObject* o, TModulJezyka& j)
{
    auto* k = dynamic_cast<LTKontrolkaNastawy1*>(o);
    if (k == nullptr)
        return false;
    TNastawa& n = k->Nastawa();
    n.Unit.Text = j.NazwaJednostki(n.Unit.Id);
    const QString klucz = QStringLiteral("N") + cyfry(n.Address, 3);
    const QString nazwa = j.TekstSekcji(SekcjaNastaw, klucz + QStringLiteral("00"), klucz + QStringLiteral("00"));
    k->UstawPodpowiedzPrzycisku(
        j.TekstSekcji(SekcjaNastaw, klucz + QStringLiteral("01"), klucz + QStringLiteral("01")));
    // Strictly greater, so of two names of equal length the first one seen stays.
    if (nazwa.size() > j.NajdluzszaNazwaNastawy.size())
        j.NajdluzszaNazwaNastawy = nazwa;
    k->UstawNazwe(nazwa);
    if (LogikaNastawy::CzyLista(k->Rodzaj()))
        j.WypelnijListe(k->Lista(), n.Address, n.Min, n.Max);
    k->Odswiez();
    return true;
}

bool swiatloStatusu(QObject* o, TModulJezyka& j)
{
    auto* s = dynamic_cast<LTVisualStatusControl*>(o);
    if (s == nullptr)
        return false;
    s->UstawKolor(s->Indeks(), j.TekstStatusu(s->Indeks()));
    return true;
}

bool wyswietlaczParametru(QObject* o, TModulJezyka& j)
{
    auto* p = dynamic_cast<LTVisualParamControl*>(o);
    if (p == nullptr)
        return false;
    const TParametrBiezacy& parametr = p->Parametr();
    const QString nazwa = j.NazwaParametru(parametr.Id);
    p->SetName(nazwa);
    // The last value is shown again with the new unit.
    p->OdswiezJednostke(j.NazwaJednostki(parametr.Unit.Id));
    // A hidden display's name never becomes the longest, however long it is.
    if (!p->isHidden() && nazwa.size() > j.NajdluzszaNazwaParametru.size())
        j.NajdluzszaNazwaParametru = nazwa;
    return true;
}

bool rzadWtryskiwacza(QObject* o, TModulJezyka& j)
{
    auto* r = dynamic_cast<LTCzasWtrysku*>(o);
    if (r == nullptr)
        return false;
    r->UstawNazwy(j.NazwaParametru(r->ParametrLewy()), j.NazwaParametru(r->ParametrPrawy()));
    return true;
}

bool rzadPidu(QObject* o, TModulJezyka& j)
{
    auto* r = dynamic_cast<LTPidObdSelect*>(o);
    if (r == nullptr)
        return false;
    // The support text follows the row's Supported flag. The name is looked up by the PID number.
    r->SetSupportedText(j.TekstDialogu(r->Pid().Supported ? TekstPidObslugiwany : TekstPidNieobslugiwany));
    r->SetName(j.NazwaPidu(r->Pid().Pid));
    return true;
}

bool informacjaAuta(QObject* o, TModulJezyka& j)
{
    auto* p = dynamic_cast<LTCarInfoControl*>(o);
    if (p == nullptr)
        return false;
    // Field 3 gives the key "CINF03".
    const QString klucz = QStringLiteral("CINF") + cyfry(p->Numer(), 2);
    p->SetCaption(j.TekstSekcji(SekcjaInformacjiAuta, klucz, klucz));
    return true;
}

bool oscyloskop(QObject* o, TModulJezyka& j)
{
    auto* s = dynamic_cast<TScope*>(o);
    if (s == nullptr)
        return false;
    ScopeModel& model = s->Model();
    // Copies: SetChannelTexts changes the channels being walked.
    const std::vector<wykres> kanaly = model.Channels();
    for (const wykres& k : kanaly) {
        if (k.key == KluczPaskaTrybu) {
            model.SetChannelTexts(k.key, j.TekstDialogu(TekstPaskaTrybu), k.unit);
        } else if (k.key == KluczPaskaBledow) {
            model.SetChannelTexts(k.key, j.TekstSekcji(SekcjaKomponentow, KluczPaskaBledowTekst, KluczPaskaBledowTekst),
                                  k.unit);
        } else {
            // Unit 5 has no text of its own; here its number stands in, as for any missing text.
            const int jednostka = j.Silnik ? j.Silnik->OdczytajParametrBiezacy(k.key).Unit.Id : 0;
            const QString numer = QString::number(jednostka);
            model.SetChannelTexts(k.key, j.NazwaParametruKrotka(k.key),
                                  QStringLiteral("[") + j.TekstSekcji(SekcjaJednostek, numer, numer)
                                      + QStringLiteral("]"));
        }
    }
    return true;
}

bool wykresMap(QObject* o, TModulJezyka& j)
{
    auto* w = dynamic_cast<TWykres3D*>(o);
    if (w == nullptr)
        return false;
    // Text i comes from key i + 1 in five digits, so "00001" fills slot 0. Slot 14 is then
    // replaced by ZnakEdycji, which requires LiczbaTekstow to exceed 14.
    std::array<QString, MapaModel::LiczbaTekstow> teksty;
    for (int i = 0; i < MapaModel::LiczbaTekstow; ++i) {
        const QString klucz = cyfry(i + 1, 5);
        teksty[static_cast<std::size_t>(i)] = j.TekstSekcji(SekcjaWykresu, klucz, klucz);
    }
    teksty[TekstEdycji] = j.ZnakEdycji;
    w->UstawTeksty(teksty);
    // The maps are redrawn only after the new texts are set.
    w->OdswiezMapy();
    return true;
}

}  // namespace

// Tried in this order for each control.
std::vector<TModulJezyka::RegulaKontrolki> TlumaczenieKontrolek::Reguly()
{
    // Tested in this order; a control matches one rule at most.
    return {edytorNastawy, swiatloStatusu, wyswietlaczParametru, rzadWtryskiwacza,
            rzadPidu,      informacjaAuta, oscyloskop,           wykresMap};
}
