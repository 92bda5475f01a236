#pragma once
// CCameraMoves: the camera moves a video window sent to the gateway that are not answered yet,
// by direction; the window's listener hears which directions have moves outstanding each time
// that changes.
class CGatewayFace;
class CVideoListener;

class CCameraMoves {
public:
    enum Direction : int { kLeft, kRight, kUp, kDown, kDirections };

    // The moves go out through the gateway.
    CCameraMoves(const CGatewayFace& gateway, CVideoListener* listener) : m_gateway(gateway), m_listener(listener) {}

    // Sends a move of the source's camera for the sink; 1 when it went out.
    int Send(Direction direction, int source, int sinkId);
    // The gateway answered a move of the direction.
    void Answer(Direction direction);

private:
    void Notify() const;

    const CGatewayFace& m_gateway;
    CVideoListener* m_listener;
    int m_pending[kDirections] = {};
};
