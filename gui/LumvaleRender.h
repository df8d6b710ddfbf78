// The renderer: layout, painting and hit-testing of draw specs, running and
// highlighted text, and the font viewer.
#pragma once

#include "gui/FontViewer.h"
#include "gui/RenderGeometry.h"
#include "gui/RenderLayout.h"
#include "gui/RenderPaint.h"
#include "gui/RenderPane.h"
#include "gui/RenderText.h"
