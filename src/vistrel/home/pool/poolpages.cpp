/*
 * Ties the pool page's command and two control types to the functions that make them, by handing
 * two constant tables to the shell's registry; nothing is built until the shell calls one of those
 * makers.
 */
#include "vistrel/home/pool/poolpages.h"

#include "vistrel/home/pool/poolcircuitgrid.h"
#include "vistrel/home/pool/poolpage.h"
#include "vistrel/home/pool/poolstatuspage.h"
#include "vistrel/shell/mainwnd.h"
#include "vistrel/shell/pagemakers.h"

namespace {

constexpr int kStatusTableType = 117;
constexpr int kCircuitGridType = 118;

}  // namespace

void RegisterPoolPages() {
    static constexpr CPageMakerRow kPages[] = {{kCommandPoolControl, MakePoolControlPage}};
    static constexpr CControlMakerRow kControls[] = {{kStatusTableType, MakePoolStatusTable, 0},
                                                     {kCircuitGridType, MakePoolCircuitGrid, 0}};
    RegisterPageMakers(kPages);
    RegisterControlMakers(kControls);
}
