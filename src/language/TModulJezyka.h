#pragma once

#include "KluczeUstawien.h"
#include "LanguageFile.h"
#include "LanguageSettings.h"
#include "WersjaJezyka.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QComboBox;
class QMenu;
class QWidget;
class TSilnikAplikacji;

/// The language module: finds the language files, keeps the user's choice, offers the languages
/// in the language menu, writes the built-in English file on first start and hands out every text
/// the program shows, one getter per key family. Texts are data: callers insert arguments with
/// QString::arg or concatenation, never use a text as a format.
class TModulJezyka
{
public:
    /// The built-in English language file, embedded at build time.
    static inline const QString ZasobAngielski = QStringLiteral(":/language/English.lng");
    static inline const QString NazwaPlikuAngielskiego = QStringLiteral("English.lng");
    static inline const QString FolderJezykow = QStringLiteral("Lang");
    /// The program setting that holds the chosen language Id.
    static inline const QString UstawienieJezyka = QString::fromLatin1(KluczUstawien::Jezyk);
    static constexpr int IdPoczatkowy = 1;
    static constexpr int IdAngielski = 2;

    enum class WynikPierwszegoStartu {
        Zapisany,  ///< English.lng written and chosen
        BrakZasobu,  ///< the built-in file is missing: the main window ends its start-up steps
        BladZapisu,  ///< no folder took the file; the start goes on with texts showing their keys
    };

    /// Where language folders are searched, in this order: beside the program, then the user's
    /// data folder (the program folder is often read-only outside Windows).
    static QStringList domyslneFoldery();

    /// Reads the chosen language and the language files at once (WczytajJezyki).
    explicit TModulJezyka(LanguageSettings ustawienia = {}, QStringList foldery = domyslneFoldery());

    // Languages and the choice of language.
    /// Reads the chosen language and every language file; a choice that no file offers gives
    /// way to the built-in English (Id 2) when a file has it, else to the first listed language.
    void WczytajJezyki();
    bool SaJezyki() const { return !Jezyki.empty(); }
    /// Replaces the menu's items by one checkable item per language, in ascending Id order.
    void WypelnijMenuJezykow(QMenu* menu);
    /// A click on a language item: that language becomes the current one and is stored.
    void MenuJezykClick(QObject* sender);
    void ZapiszJezyk(int id);
    /// First start without language files: writes the built-in file as Lang/English.lng into the
    /// first folder that takes it, chooses it (Id 2), re-reads the languages and refills the menu
    /// when one is given.
    WynikPierwszegoStartu ZapiszWbudowanyJezyk(QMenu* menuJezyk);

    // Texts by key family; a text missing from the file shows its key, an empty one stays empty.
    QString TekstStatusu(int numer) const;
    QString NazwaParametru(int numer) const;
    QString NazwaParametruKrotka(int numer) const;
    QString NazwaPidu(int pid) const;
    QString Komunikat(int numer) const;
    QString TekstDialogu(int numer) const;
    QString TekstKomponentu(int tag) const;
    QString Podpowiedz(int tag) const;
    /// Section 3 (settings by address) or 4 (components by Tag); any other section gives "".
    QString TekstDodatkowy(int sekcja, int numer) const;
    QString TekstKZ(int numer) const;
    QString TekstR(int numer) const;
    QString TekstBB(int numer) const;
    QString TekstHZ(int numer) const;
    QString Tekst13(int numer) const;
    QString Tekst14(int numer) const;
    /// "[" + text + "]", the number standing in for a missing text; unit 5 has no text at all.
    QString NazwaJednostki(int jednostka) const;
    QString NajdluzszaNazwa() const { return NajdluzszaNazwaNastawy; }
    QString NajdluzszaOpcja() const { return NajdluzszaOpcjaListy + QStringLiteral("[xxx]"); }

    // --- translation of windows ---
    /// A component's Tag is the dynamic property of this name. A component without one keeps
    /// its texts like Tag -1: Qt's own inner widgets (tab bars, viewports, menu bars) carry none.
    static constexpr const char* WlasciwoscTag = "Tag";
    static std::optional<int> Tag(const QObject* obiekt);
    /// A rule for one of the program's own controls, which are built on top of this module and
    /// so cannot be known to it: true when the rule took the object. Own controls are
    /// translated whether or not they carry a Tag (-1 still leaves them alone), and what they
    /// hold is theirs: the walk does not go into them.
    using RegulaKontrolki = std::function<bool(QObject* obiekt, TModulJezyka& jezyk)>;
    std::vector<RegulaKontrolki> RegulyKontrolek;
    /// The main window: translating it also renews the engine's unit texts and the longest
    /// texts, and ends by telling it (PoTlumaczeniuOknaGlownego, the event 108) to refresh what
    /// it builds itself. MenuJezykClick translates it.
    QWidget* OknoGlowne = nullptr;
    std::function<void()> PoTlumaczeniuOknaGlownego;
    /// Puts the current language's texts on the window and every component it holds; child
    /// windows are windows of their own and are left to their own translation. A window other
    /// than the main one is then marked with the language it shows and sent a
    /// QEvent::LanguageChange, on which it renews the texts it builds itself.
    void Tlumacz(QWidget* okno);
    /// From now on, for as long as the module lives, every window of the program that is about
    /// to be shown and does not show the current language yet is translated first. A window is
    /// best translated right after it is created, before its opener fills it; a window nobody
    /// translated still never shows its design texts.
    void TlumaczOknaPrzedPokazaniem();
    /// Translates every window of the program but the main window, shown or hidden (a change
    /// of language).
    void TlumaczWszystkieOkna();
    /// The language a window was last translated to (its dynamic property), or none.
    static constexpr const char* WlasciwoscJezykOkna = "JezykOkna";
    /// Marks an object whose texts its creator sets (items a menu gets at run time for data,
    /// such as ports or gauges): translation leaves it and what it holds alone, whatever its Tag.
    static constexpr const char* WlasciwoscTekstWlasny = "TekstWlasny";
    static void ZostawTekst(QObject* obiekt);
    /// A text of any section; a text missing from the file gives the default.
    QString TekstSekcji(int numerSekcji, const QString& klucz, const QString& domyslny) const
    {
        return Czytaj(QString::number(numerSekcji), klucz, domyslny);
    }
    /// Item k (10, 11, ...) of a component's list texts in section 4; empty ends the list.
    QString TekstListy(int tag, int k) const;

    /// Refills a setting's option list: the texts of section 3 ("N" + address + 10 + index) up to
    /// the first empty one, offering only the indexes from min to max, the maker's own choices
    /// marked with the edition code. Each entry carries its option index as its data
    /// (Qt::UserRole), so it is known even when the list starts above 0. Every text read, offered
    /// or not, may become the longest option text.
    void WypelnijListe(QComboBox* items, int adres, int min, int max);
    /// The data role that holds an option's index in a filled list.
    static constexpr int RolaOpcji = Qt::UserRole;

    QString NajdluzszaNazwaNastawy;
    QString NajdluzszaOpcjaListy;
    /// The languages found, by Id.
    std::map<int, WersjaJezyka> Jezyki;
    /// Option indexes marked with the edition code in the lists of settings 12, 13 and 15.
    std::array<std::int32_t, 3> OpcjeZnaczone{};
    QString OpcjaZastepcza;
    QString ZnakEdycji;
    QString NajdluzszaNazwaParametru;
    int AktualnyJezyk = IdPoczatkowy;
    /// Set by the main window; not owned.
    TSilnikAplikacji* Silnik = nullptr;

private:
    /// One value of the current language file, or the default when there is no such value.
    QString Czytaj(const QString& sekcja, const QString& klucz, const QString& domyslny) const;
    QString CzytajKlucz(const QString& sekcja, const QString& klucz) const { return Czytaj(sekcja, klucz, klucz); }
    const LanguageFile* BiezacyPlik() const;
    void WybierzDostepnyJezyk();

    LanguageSettings m_ustawienia;
    QStringList m_foldery;
    // Menu items call back through connections tied to this object, so they die with the module.
    QObject m_polaczenia;

    // The parsed current file, read again when another language is chosen, the files are
    // scanned or the file changes on disk (a translator editing it while the program runs).
    struct Pamiec
    {
        QString sciezka;
        bool wczytana = false;
        std::optional<LanguageFile> plik;
    };
    mutable Pamiec m_pamiec;
    mutable QFileSystemWatcher m_obserwator;
};
