#pragma once

/// What the main window tells each of its pages as the user moves between the tabs and changes
/// the language; a page takes what concerns it and leaves the rest.
class StronaOkna
{
public:
    virtual ~StronaOkna() = default;

    /// The page's tab was brought to the front.
    virtual void Pokazana() { }
    /// Another tab was brought to the front while this page's was.
    virtual void Ukryta() { }
    /// The window's language changed.
    virtual void JezykZmieniony() { }
};
