// Drawing helpers shared by the timeline and the scenes.
#pragma once

// Last viewport size handed to resize; read by setPerspectiveProjection.
extern int viewportWidth;
extern int viewportHeight;

void clearFrame();
// 2-D overlays: glOrtho(-1, 1, -1, 1, 1, 2), modelview identity.
void setOrthoProjection();
// The 3-D camera: 60 degrees, viewport aspect, near 0.5, far 200; modelview identity.
void setPerspectiveProjection();
void storeViewportSize(int width, int height);
