#pragma once
// Clears the style's gloss bits for the life of the object: faces rendered
// meanwhile are plain.

class CSetServer;

class CPlainGloss {
public:
    CPlainGloss();
    ~CPlainGloss();
    CPlainGloss(const CPlainGloss&) = delete;
    CPlainGloss& operator=(const CPlainGloss&) = delete;

private:
    CSetServer* m_style;
    int m_flags;
};
