// The renderer: layout, painting and hit-testing of draw specs, running and
// highlighted text, and the font viewer.
#pragma once

#include "gui/render/FontViewer.h"
#include "gui/render/RenderGeometry.h"
#include "gui/render/RenderLayout.h"
#include "gui/render/RenderPaint.h"
#include "gui/render/RenderPane.h"
#include "gui/render/RenderText.h"
