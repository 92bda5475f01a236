#pragma once
// CCornerStore: where rendered shaded corners are kept for reuse, as a corner
// sees it: it looks for a corner of its look before it renders, and hands in
// what it rendered. The bitmap cache is the program's store.
#include <memory>

class CShadeCorner;

class CCornerStore {
public:
    virtual ~CCornerStore();
    CCornerStore(const CCornerStore&) = delete;
    CCornerStore& operator=(const CCornerStore&) = delete;

    // The program's store, null while there is none.
    static CCornerStore* Instance();

    // The first kept corner that matches the shape's look, or null; a corner
    // that shares it holds it so.
    virtual std::shared_ptr<CShadeCorner> FindShape(const CShadeCorner* shape) const = 0;
    // Keeps a copy of the rendered corner.
    virtual void AddShape(const CShadeCorner* shape) = 0;

protected:
    // The first store made becomes the program's one, until it ends.
    CCornerStore();
};
