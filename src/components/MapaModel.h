#pragma once

#include "FiltrMapy.h"
#include "KrzywaMnoznika.h"
#include "KrzyweKorekcji.h"
#include "ObrazRamkiBiezacej.h"
#include "ObrazWykresu.h"
#include "przycisk.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

/// The map chart's state without a window: views, buttons, notifications, the live operating
/// point and history, and the map, multiplier and correction cores working on the controller
/// image. TWykres3D owns one and draws what it holds.
class MapaModel
{
public:
    static constexpr int LiczbaPrzyciskow = 28;
    static constexpr int LiczbaTekstow = 48;
    static constexpr int DlugoscHistorii = 600;

    enum Widok : int { Slupki = 0, Wykres2D = 1, Wykres3D = 2, Moc = 3, Tabela = 4, Korekty = 5 };

    /// Indexes into the button list.
    enum Przycisk : int {
        PrzKalibracja = 0,
        PrzUstaw = 1,
        PrzAdaptacja = 2,
        PrzStandard = 4,
        PrzOrvo = 5,
        PrzBenzyna = 7,
        PrzGaz = 8,
        PrzMnoznik = 10,
        PrzOdObrotow = 14,
        PrzTemperaturaReduktora = 16,
        PrzTemperaturaGazu = 17,
        PrzCisnienieGazu = 18,
        PrzTabela = 22,
        PrzSonda = 23,
        PrzKasujBenzyne = 25,
        PrzKasujGaz = 26,
        PrzKasujKorekte = 27,
    };

    /// Last live operating point drawn: -1 each when nothing is drawn.
    struct Kursor
    {
        int obroty = -1;  // engine speed position 0..256
        int obciazenie = -1;  // load 0..100
        int czas = -1;  // petrol time position 0..x range
        bool operator==(const Kursor&) const = default;
    };

    /// What the chart does after a live-data frame.
    struct WynikRamki
    {
        enum class Dzialanie {
            Nic,  // frame ignored or the chart is hidden
            Komponuj,  // compose the picture
            KomponujIPrzygotuj,  // compose, then PrzygotujMapy (its hint is stored already)
            Historia,  // redraw only the history strip, when it has a height
        };
        Dzialanie dzialanie = Dzialanie::Nic;
        bool kursorZmieniony = false;  // erase the overlay at `poprzedni` (when drawn) and draw the new one
        Kursor poprzedni;
    };

    MapaModel();
    MapaModel(const MapaModel&) = delete;
    MapaModel& operator=(const MapaModel&) = delete;

    // The controller image (the whole image) and the owner callback. An image the holder owns is
    // edited in place; one owned elsewhere is read, and its edits go to its owner.
    void UstawObraz(std::span<std::uint8_t> obraz) { obraz_.UstawObraz(obraz); }
    void UstawObraz(std::span<const std::uint8_t> obraz, ZmianyObrazu zmiany)
    {
        obraz_.UstawObraz(obraz, std::move(zmiany));
    }
    void UstawOdbiorce(OnZdarzenieWykresu odbiorca, void* daneUzytkownika, void* wykres);
    ObrazWykresu& Obraz() { return obraz_; }
    const FiltrMapy& Filtr() const { return filtr_; }
    FiltrMapy& Filtr() { return filtr_; }
    KrzywaMnoznika& Mnoznik() { return mnoznik_; }
    const KrzywaMnoznika& Mnoznik() const { return mnoznik_; }
    KrzyweKorekcji& Korekcje() { return korekcje_; }
    const KrzyweKorekcji& Korekcje() const { return korekcje_; }

    // Views, buttons and flags.
    int AktualnyWidok() const { return widok_; }
    /// Stores the view; the corrections view sets the curve buttons' availability and selects
    /// the checked curve. The chart then starts or stops its rotation and redraws.
    void UstawWidok(int widok);
    int TrybKursora() const { return trybKursora_; }
    void UstawTrybKursora(int tryb);
    bool Brudny() const { return brudny_; }
    void UstawBrudny(bool brudny) { brudny_ = brudny; }
    std::array<przycisk, LiczbaPrzyciskow>& Przyciski() { return przyciski_; }
    const std::array<przycisk, LiczbaPrzyciskow>& Przyciski() const { return przyciski_; }
    bool Zaznaczony(int i) const;
    /// A mouse press at (x, y) after the point editing: every shown button strictly containing it
    /// is pressed in list order. True when one was.
    bool Kliknij(int x, int y);
    /// One button pressed: checked state, exclusions and its action.
    void NacisnijPrzycisk(int i);
    /// Buttons 1, 2, 4 and 5 mirror the settings; the static layer calls this on every rebuild.
    void UstawWskazniki();
    int LicznikTabeli() const { return licznikTabeli_; }

    // The 3D view's rotation: elevation and azimuth 0..100, moved one step per tick towards the targets.
    int Elewacja() const { return elewacja_; }
    int Azymut() const { return azymut_; }
    bool ObrotWlaczony() const { return obrotWlaczony_; }
    void UstawCelObrotu(int elewacja, int azymut);
    /// The rotation tick: false (and the rotation stops) when the targets are reached.
    bool KrokObrotu();

    // Maps and statistics.
    FiltrMapy::Wynik PrzygotujMapy();
    int Podpowiedz() const { return podpowiedz_; }
    void UstawPodpowiedz(int podpowiedz) { podpowiedz_ = podpowiedz; }
    bool Szeroki() const { return filtr_.Szeroki(); }

    // Multiplier, with the chart's wide-range flag and statistics.
    /// The injection-time axis in 0.1 ms: 255 with the wide range (setting 31 bit 0, or a map
    /// cell above 200), else 200. The axis, the curves and the live cursor all use it.
    int ZakresX() const;
    void PrzeliczMnoznik(int pierwsza, int liczba, bool zmieniony)
    {
        mnoznik_.PrzeliczMnoznik(pierwsza, liczba, zmieniony);
    }
    /// The range adjustment before the curve is drawn; it waits until the maps are read
    /// (MapyOdczytane), since the wide range may come from them.
    bool DopasujZakresMnoznika() { return mapyOdczytane_ && mnoznik_.DopasujZakres(Szeroki()); }
    /// Whether the image holds the maps that belong with its settings: read from the controller
    /// whose settings it holds, or from the same file. Until then the maps are those of an
    /// earlier controller or none at all, and a curve reaching past 20 ms must not be cut for
    /// them.
    bool MapyOdczytane() const { return mapyOdczytane_; }
    void UstawMapyOdczytane(bool odczytane) { mapyOdczytane_ = odczytane; }
    void UstawDomyslnyMnoznik() { mnoznik_.UstawDomyslnyMnoznik(Szeroki()); }
    std::optional<int> ObliczWartoscPosrednia() const { return mnoznik_.ObliczWartoscPosrednia(); }
    bool UstawMnoznik(int wartosc) { return mnoznik_.UstawMnoznik(wartosc, Szeroki()); }
    bool DopasujMnoznik();

    // Correction curves, with the checked curve button.
    /// 145 for button 16, 146 for 17, 144 for 18, 0 when none is checked.
    int KodZaznaczonejKrzywej() const;
    /// Base of the checked curve button (144, 160, 128), 0 when none; the drawing shows that curve.
    int BazaZaznaczonejKrzywej() const;
    void PrzeliczKorekte(int pierwszy, int liczba)
    {
        korekcje_.PrzeliczKorekte(pierwszy, liczba, KodZaznaczonejKrzywej());
    }
    void ZmienKorekte(int krok) { korekcje_.ZmienY(krok, KodZaznaczonejKrzywej()); }
    /// Button 27: the RPM-by-load table (kind 10) or the checked curve back to neutral.
    void ZerujKorekte();
    /// Corrections in use, bit flags 0x1..0x800.
    int FlagiKorekt() const;

    // The controller's own RPM-by-load table: its columns and rows from the first of each; 0
    // when no controller told it. Cells outside it are not the controller's and are not edited.
    int KolumnyTablicySterownika() const { return kolumnySterownika_; }
    int WierszeTablicySterownika() const { return wierszeSterownika_; }
    void UstawTabliceSterownika(int kolumny, int wiersze);
    /// Whether the controller keeps the grid's cell of table column c, row r.
    bool KomorkaSterownika(int c, int r) const;

    // Live data.
    WynikRamki OdbiorRamki(const ObrazRamkiBiezacej::DaneWykresuMapy& dane, bool widoczny);
    const Kursor& OstatniKursor() const { return kursor_; }
    /// Composition paints over the overlay: nothing is drawn any more.
    void KursorZgaszony() { kursor_ = {}; }
    int KorekcjaNaZywo() const { return korekcjaNaZywo_; }
    int TemperaturaReduktora() const { return temperaturaReduktora_; }
    bool BitPaliwa() const { return bitPaliwa_; }
    int PozycjaHistorii() const { return pozycjaHistorii_; }
    /// Entry i (0..599) of history ring 0 (A) or 1 (B).
    int Historia(int pierscien, int i) const;

    // Colours (Windows colour values) and texts.
    static int Odcien(int kolor, int o);
    void UstawKolorBenzyny(int kolor);
    void UstawKolorGazu(int kolor);
    void UstawKolorRoznicy(int kolor);
    /// The colour and its +80 and +160 shades.
    const std::array<int, 3>& KolorBenzyny() const { return kolorBenzyny_; }
    const std::array<int, 3>& KolorGazu() const { return kolorGazu_; }
    const std::array<int, 3>& KolorRoznicy() const { return kolorRoznicy_; }
    const std::array<QString, LiczbaTekstow>& Teksty() const { return teksty_; }
    void UstawTeksty(const std::array<QString, LiczbaTekstow>& teksty) { teksty_ = teksty; }

private:
    void ustawKursor(const ObrazRamkiBiezacej::DaneWykresuMapy& dane);

    ObrazWykresu obraz_;
    FiltrMapy filtr_;
    KrzywaMnoznika mnoznik_{obraz_};
    KrzyweKorekcji korekcje_{obraz_};

    int widok_ = Slupki;
    int trybKursora_ = 2;
    bool brudny_ = false;
    std::array<przycisk, LiczbaPrzyciskow> przyciski_{};
    int licznikTabeli_ = 0;
    int elewacja_ = 0, azymut_ = 25, celElewacji_ = 100, celAzymutu_ = 25;
    bool obrotWlaczony_ = false;
    int podpowiedz_ = 0;
    bool mapyOdczytane_ = false;
    int kolumnySterownika_ = 0;
    int wierszeSterownika_ = 0;

    Kursor kursor_;
    int korekcjaNaZywo_ = 0;
    int temperaturaReduktora_ = -128;
    bool bitPaliwa_ = false;
    std::array<std::uint8_t, DlugoscHistorii> historiaA_{};
    std::array<std::uint8_t, DlugoscHistorii> historiaB_{};
    int pozycjaHistorii_ = 0;

    std::array<int, 3> kolorBenzyny_{};
    std::array<int, 3> kolorGazu_{};
    std::array<int, 3> kolorRoznicy_{};
    std::array<QString, LiczbaTekstow> teksty_;
};
