#pragma once
// CCoverArtBrowser: what a cover art list and its rows ask of the browse
// window that holds them.
class CCoverArtBrowser {
public:
    virtual ~CCoverArtBrowser() = default;
    // The source and the level of the rows, which their cover requests name.
    virtual int GetSourceId() const = 0;
    virtual int GetCurrentNode() const = 0;
    // The selected row is played (P) or added to the queue (A) from the keyboard.
    virtual void PlaySelected(bool add) = 0;
};
