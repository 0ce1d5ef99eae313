#pragma once

#include <QPointer>

/// A widget that stands on its owner's parent, so that the parent's layout places it, but
/// belongs to the owner: it goes when the holder goes. The parent may free it first, which
/// leaves the holder empty.
template <class T>
class WidzetObok
{
public:
    WidzetObok() = default;
    WidzetObok(const WidzetObok&) = delete;
    WidzetObok& operator=(const WidzetObok&) = delete;
    ~WidzetObok() { delete get(); }

    /// Takes a new widget; one held before goes.
    WidzetObok& operator=(T* widzet)
    {
        delete get();
        widzet_ = widzet;
        zywy_ = widzet;
        return *this;
    }
    T* get() const { return zywy_ ? widzet_ : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }

private:
    // The widget's own type is kept apart from the guard, which reads it as a plain object: while
    // the widget is being freed it is no longer of its own type, yet events may still ask for it.
    T* widzet_ = nullptr;
    QPointer<QObject> zywy_;
};
