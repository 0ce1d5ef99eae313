#pragma once

#include "RamkaZamrozona.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <map>

class QLabel;
class QTableView;
class QTableWidget;
class TModulJezyka;

/// The freeze frames window: one grid column per record, the rows the recorded values, and
/// the error name of the selected record above the grid.
class TFrmRamkiZamrozone : public QDialog
{
public:
    static constexpr int SzerokoscNazw = 227;
    static constexpr int SzerokoscKolumny = 120;
    static constexpr int WysokoscNaglowka = 22;

    explicit TFrmRamkiZamrozone(QWidget* owner = nullptr);

    /// The texts (row names, units) and the error names come from the main window.
    void UstawTeksty(const TModulJezyka* jezyk, std::function<QString(int kod)> nazwaBledu);

    void PrzygotujTabele(int cylindrow, int ramek);
    void PokazRamke(int kolumna, const TRamkaZamrozona& ramka);
    void WypelnijNaglowki();
    void ShowColumnError();
    void FormShow();
    void advsgridRamkiSelectCell(int kolumna, int wiersz);

    int LiczbaRamek() const { return m_ramek; }
    int LiczbaCylindrow() const { return m_cylindrow; }

    QLabel* pnlBlad = nullptr;
    QTableWidget* advsgridRamki = nullptr;

protected:
    void showEvent(QShowEvent* zdarzenie) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
    /// A new language renames the header row and the rows.
    void changeEvent(QEvent* zdarzenie) override;

private:
    QString Jednostka(int numer) const;
    /// Places the fixed header row and name column over the grid's edges.
    void UlozStale();

    const TModulJezyka* m_jezyk = nullptr;
    std::function<QString(int)> m_nazwaBledu;
    int m_ramek = 0;
    int m_cylindrow = 0;
    std::map<int, int> m_bledyKolumn;  // grid column -> error code
    // The header row, the name column and their corner stay where they are while the grid
    // scrolls under them: views of the grid's own cells laid over its edges.
    QTableView* m_wierszStaly = nullptr;
    QTableView* m_kolumnaStala = nullptr;
    QTableView* m_naroznik = nullptr;
};
