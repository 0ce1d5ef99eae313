#pragma once

#include <cstddef>
#include <memory>
#include <vector>

/// Controls a room creates one by one and frees together at a moment of its own, before their
/// Qt parents go: owned here, read as a list of pointers in the order they were added.
template <class T>
class ListaKontrolek
{
public:
    /// Takes the control over; returns it.
    T* Dodaj(std::unique_ptr<T> kontrolka)
    {
        m_lista.push_back(kontrolka.get());
        m_wlasne.push_back(std::move(kontrolka));
        return m_lista.back();
    }
    /// Frees every control, in the order they were added.
    void Zwolnij()
    {
        m_lista.clear();
        for (auto& kontrolka : m_wlasne)
            kontrolka.reset();
        m_wlasne.clear();
    }

    operator const std::vector<T*>&() const { return m_lista; }
    auto begin() const { return m_lista.begin(); }
    auto end() const { return m_lista.end(); }
    std::size_t size() const { return m_lista.size(); }
    bool empty() const { return m_lista.empty(); }
    T* operator[](std::size_t i) const { return m_lista[i]; }
    T* front() const { return m_lista.front(); }

private:
    std::vector<T*> m_lista;
    std::vector<std::unique_ptr<T>> m_wlasne;
};
