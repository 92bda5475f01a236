/*
 * Shows three paragraphs of instructions above "Continue" and "Cancel" and does nothing else: the
 * synchronising itself is up to whoever opens the dialog and reads its result.
 */
#include "basinsetup/views/housecodedlg.h"

#include "basinsetup/views/textdialog.h"

CHouseCodeDlg::CHouseCodeDlg() {
    setWindowTitle("Synchronize House Address");
    // The last paragraph contains a typographic apostrophe, which takes several bytes in UTF-8, so
    // it is decoded explicitly.
    LayOutTextDialog(
        this,
        {"This procedure ties the Protocol Adapter to a particular load center or power center.",
         "You should perform this step whenever you change the house address using the Set House Address "
         "procedure at the load center or power center, or if you erase outdoor control panel memory.",
         QString::fromUtf8("IMPORTANT: Perform this step with the load center or power center in Auto mode: DO NOT "
                           "send the house address. Refer to the Marquel Owner\u2019s Manual for more "
                           "information on the House Address.")},
        "Continue", "Cancel");
}
