#pragma once

#include "TOnKomunikat.h"
#include "TParametrBiezacy.h"

#include <QFrame>
#include <array>

class LTVisualParamControl;
class QCheckBox;
class QLabel;

/// One injector row: the petrol and the gas injection time of one cylinder side by side, an
/// "X" for a blocked injector and a check box that switches the injector on or off (ZdarzenieKontrolki::Wtryskiwacz).
class LTCzasWtrysku : public QFrame
{
public:
    /// The switch event's (ZdarzenieKontrolki::Wtryskiwacz) record, carried in the message's data bytes.
    static constexpr int DlugoscRekordu = 2;
    static constexpr int BajtWtryskiwacza = 0;  // injector number 1..8
    static constexpr int BajtWlaczony = 1;  // 1 ticked, 0 not
    /// Live parameter 20 is the first injector's petrol time.
    static constexpr int PierwszyParametrBenzyny = 20;

    explicit LTCzasWtrysku(QWidget* parent = nullptr);
    ~LTCzasWtrysku() override;

    /// Both values; the gas injector's name shows the highlight, or the blocked state.
    void UstawWartosci(bool wyroznienie, double lewa, double prawa);
    void Zablokuj(bool zablokowany);
    void UstawParametry(const TParametrBiezacy& lewy, const TParametrBiezacy& prawy);
    void UstawNazwy(const QString& lewa, const QString& prawa);
    /// Row height: the bold text height plus 6.
    void UstawRozmiarCzcionki(int rozmiar);
    int ParametrLewy() const;
    int ParametrPrawy() const;

    /// The check box set by the program, without an event.
    void UstawPrzelacznik(bool zaznaczony);
    /// While set, clicks on the check box report nothing.
    void UstawAktualizacje(bool trwa) { m_aktualizacja = trwa; }
    bool Aktualizacja() const { return m_aktualizacja; }
    bool Wlaczony() const { return m_wlaczony; }

    LTVisualParamControl* Lewy() const { return m_lewy; }
    LTVisualParamControl* Prawy() const { return m_prawy; }
    QCheckBox* Przelacznik() const { return m_przelacznik; }
    QString TekstX() const;

    void DoOnZdarzenie(int nadawca, int kod, int numer, int wartosc, void* obiekt, const std::uint8_t* dane,
                       int dlugosc);

    TOnKomunikat OnKomunikat;

private:
    void Klikniety(bool zaznaczony);

    QWidget* m_siatka = nullptr;
    QLabel* m_panelX = nullptr;
    bool m_wlaczony = true;
    bool m_aktualizacja = true;
    LTVisualParamControl* m_lewy = nullptr;
    LTVisualParamControl* m_prawy = nullptr;
    QCheckBox* m_przelacznik = nullptr;
};
