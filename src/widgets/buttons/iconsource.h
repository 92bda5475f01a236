#pragma once
// Button icons made of the drawing engine's icons: built-in vector drawings,
// and copies of the icon cache's shared icons that fill in when the
// gateway's answer arrives.
#include "widgets/buttons/buttonicon.h"
#include "widgets/buttons/buttoniconsource.h"

class CZVServer;

class CGatewayIconSource : public CButtonIconSource {
public:
    explicit CGatewayIconSource(CZVServer& server) : m_server(server) {}

    std::unique_ptr<CButtonIcon> MakeStock(int kind, COLORREF colour) override;
    // Without an icon cache the icon is the button's own and asks for itself.
    std::unique_ptr<CButtonIcon> MakeNamed(const CZVString& name) override;

private:
    CZVServer& m_server;
};
