/*
 * Loads the built-in lists of car makes and models from resource bytes and fills combo boxes from
 * them. WczytajZasoby reads both resources and passes their bytes to Wczytaj. Wczytaj runs each
 * list through linie: makes go into a map keyed by id, and models go into a vector in file order.
 * WypelnijMarki and WypelnijModele then only read that state. Sortuj stands apart and reorders any
 * combo box it is given.
 */
#include "MarkiIModele.h"

#include "Windows1250.h"

#include <QComboBox>
#include <QFile>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Returns the whole resource, or an empty array on failure. It can set jest to false but never to
// true, so one flag can gather the result of several calls.
QByteArray zasob(const QString& sciezka, bool& jest)
{
    QFile plik(sciezka);
    if (!plik.open(QIODevice::ReadOnly)) {
        jest = false;
        return {};
    }
    return plik.readAll();
}

// Calls use(id, name) for each line that starts with a whole number.
void linie(const QByteArray& bajty, const std::function<void(int, const QString&)>& use)
{
    for (QByteArray linia : bajty.split('\n')) {
        if (linia.endsWith('\r'))
            linia.chop(1);
        if (linia.isEmpty())
            continue;
        const qsizetype srednik = linia.indexOf(';');
        const QByteArray numer = srednik < 0 ? linia : linia.left(srednik);
        bool ok = false;
        const int id = numer.trimmed().toInt(&ok);
        if (!ok)
            continue;
        // A line without ";" still counts, with an empty name. "12" gives id 12 and an empty
        // QString, while "12;Abc" gives 12 and the decoded text after the semicolon.
        use(id, srednik < 0 ? QString() : Windows1250::dekoduj(linia.mid(srednik + 1)));
    }
}

}  // namespace

bool MarkiIModele::WczytajZasoby()
{
    bool jest = true;
    // Both reads run even when the first one fails. The shared flag ends false if either read
    // fails.
    const QByteArray marki = zasob(ZasobMarek, jest);
    const QByteArray modele = zasob(ZasobModeli, jest);
    if (!jest) {
        m_marki.clear();
        m_modele.clear();
        return false;
    }
    Wczytaj(marki, modele);
    return true;
}

void MarkiIModele::Wczytaj(const QByteArray& marki, const QByteArray& modele)
{
    // Clearing first makes each load replace the lists rather than add to them.
    m_marki.clear();
    m_modele.clear();
    linie(marki, [this](int id, const QString& nazwa) { m_marki[id] = nazwa; });
    linie(modele, [this](int id, const QString& nazwa) { m_modele.push_back({id, nazwa}); });
}

void MarkiIModele::WypelnijMarki(QComboBox* lista) const
{
    lista->clear();
    for (const auto& [id, nazwa] : m_marki)
        lista->addItem(nazwa, id);
}

void MarkiIModele::Sortuj(QComboBox* lista)
{
    std::vector<std::pair<QString, QVariant>> pozycje;
    pozycje.reserve(static_cast<std::size_t>(lista->count()));
    for (int i = 0; i < lista->count(); ++i)
        pozycje.emplace_back(lista->itemText(i), lista->itemData(i));
    std::stable_sort(pozycje.begin(), pozycje.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    lista->clear();
    for (const auto& [tekst, dane] : pozycje)
        lista->addItem(tekst, dane);
}

void MarkiIModele::WypelnijModele(QComboBox* lista, int idMarki) const
{
    lista->clear();
    for (const auto& model : m_modele)
        if (model.idMarki == idMarki)
            lista->addItem(model.nazwa, idMarki);
}
