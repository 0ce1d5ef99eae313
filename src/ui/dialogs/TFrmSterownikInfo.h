#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QTableWidget;

/// The controller information window: this computer, the controller's model, firmware, serial
/// number, emergency starts and working times, and the change history one row per change.
class TFrmSterownikInfo : public QDialog
{
public:
    explicit TFrmSterownikInfo(QWidget* owner = nullptr);

    /// Hours, minutes and seconds as "%04d-%02d-%02d".
    static QString UstawDatePracy(int godziny, int minuty, int sekundy);

    /// One history row: date, kind text and computer identity, centred in regular font.
    void DodajWiersz(const QString& dataZmiany, const QString& rodzaj, const QString& komputer, bool rosnie);
    /// Back to the header row and one empty row.
    void WyczyscHistorie();
    /// The column headers of the history: date, kind of change, computer.
    void UstawNaglowki(const QString& dataZmiany, const QString& rodzaj, const QString& komputer);
    void FormShow();

    // The texts FormShow copies into the labels.
    QString PcName;
    QString NazwaSterownika;
    QString Wersja;
    QString NumerSeryjny;
    QString UruchomieniaAwaryjne;
    QString PracaBenzyna;
    QString PracaGaz;

    QLabel* lblPcName = nullptr;
    QLabel* lblNazwaSterownika = nullptr;
    QLabel* lblWersja = nullptr;
    QLabel* lblNumerSeryjny = nullptr;
    QLabel* lblUruchomieniaAwaryjne = nullptr;
    QLabel* lblPracaBenzyna = nullptr;
    QLabel* lblPracaGaz = nullptr;
    QTableWidget* AdvStringGrid1 = nullptr;

protected:
    void showEvent(QShowEvent* zdarzenie) override;

private:
    int m_nastepnyWiersz = 1;
};
