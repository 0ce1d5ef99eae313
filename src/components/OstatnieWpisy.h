#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

/// What was kept for the last few keys used, newest first: a key used again moves to the front,
/// a new one pushes the oldest out. Live values wander among a handful of texts and pictures,
/// which a short list finds sooner than a map would.
template <class Klucz, class Wartosc, std::size_t Pojemnosc>
class OstatnieWpisy
{
public:
    /// What is kept for the key, without making it the newest; null when nothing is.
    const Wartosc* Znajdz(const Klucz& klucz) const
    {
        const auto i = Miejsce(klucz);
        return i == m_wpisy.end() ? nullptr : &i->second;
    }
    /// What is kept for the key, now the newest; null when nothing is.
    const Wartosc* Uzyj(const Klucz& klucz)
    {
        const auto i = Miejsce(klucz);
        if (i == m_wpisy.end())
            return nullptr;
        const auto gdzie = m_wpisy.begin() + (i - m_wpisy.cbegin());
        std::rotate(m_wpisy.begin(), gdzie, gdzie + 1);
        return &m_wpisy.front().second;
    }
    /// Keeps a value for a key not kept yet, as the newest.
    const Wartosc& Dodaj(Klucz klucz, Wartosc wartosc)
    {
        if (m_wpisy.size() >= Pojemnosc)
            m_wpisy.pop_back();
        m_wpisy.insert(m_wpisy.begin(), {std::move(klucz), std::move(wartosc)});
        return m_wpisy.front().second;
    }
    void Wyczysc() { m_wpisy.clear(); }

private:
    typename std::vector<std::pair<Klucz, Wartosc>>::const_iterator Miejsce(const Klucz& klucz) const
    {
        return std::find_if(m_wpisy.begin(), m_wpisy.end(), [&](const auto& w) { return w.first == klucz; });
    }

    std::vector<std::pair<Klucz, Wartosc>> m_wpisy;
};
