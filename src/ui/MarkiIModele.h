#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <vector>

class QComboBox;

/// One car model of the built-in list: the id of its make and its name.
struct TMarkaModel
{
    std::int32_t idMarki = 0;
    QString nazwa;
};

/// The built-in car makes and models: lines of a number, a semicolon and a name, in the
/// Windows-1250 code page. The makes are kept by id, the models in the order of the list.
class MarkiIModele
{
public:
    static inline const QString ZasobMarek = QStringLiteral(":/Marki_1");
    static inline const QString ZasobModeli = QStringLiteral(":/Modele_1");

    /// Both lists from the program's resources; false (and both empty) when one is missing.
    bool WczytajZasoby();
    /// Both lists from their bytes. A line whose part before the first ";" is not a whole
    /// number is skipped; a make id met again replaces the earlier name.
    void Wczytaj(const QByteArray& marki, const QByteArray& modele);

    /// Every make name in ascending id order, with its id as the item's data.
    void WypelnijMarki(QComboBox* lista) const;
    /// Every model name of one make in list order, with the make id as the item's data.
    void WypelnijModele(QComboBox* lista, int idMarki) const;
    /// Sorts a list by its texts as a sorted list box does: without regard to case, items of
    /// equal text keeping their order, each with its data.
    static void Sortuj(QComboBox* lista);

    const std::map<int, QString>& Marki() const { return m_marki; }
    const std::vector<TMarkaModel>& Modele() const { return m_modele; }

private:
    std::map<int, QString> m_marki;
    std::vector<TMarkaModel> m_modele;
};
