// One function per track of the catalogue, in catalogue order.
#pragma once

#include "tools/compose/plan.h"

namespace compose {

Plan NeonHarbour();
Plan GlasswingAscent();
Plan SpriteParade();
Plan TidepoolLanterns();
Plan VelcroGroove();
Plan LettersNeverSent();
Plan ConcreteRun();
Plan TinGullMarch();
Plan NightshiftCircuit();
Plan PixelPicnic();
Plan VerandaBossa();
Plan FrostCitadel();
Plan DustyBoots();
Plan LastTrainDub();

}  // namespace compose
