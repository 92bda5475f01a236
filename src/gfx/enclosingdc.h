#pragma once
// The context a parent window lends for a child's drawing.

class CZVDC;

// A context that a parent lends for a child's drawing (a video window's back buffer). The
// child's context draws into Context() while it holds this; when this goes, the context goes
// back to the lender, which takes in what was drawn.
class CEnclosingDC {
public:
    virtual ~CEnclosingDC() = default;
    virtual CZVDC& Context() = 0;
};
