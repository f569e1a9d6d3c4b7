import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Dravolin

// A continuous setting: the slider snapped to the setting's step, the −/+ buttons and the
// number field (52 × 28 on the cards). Every change goes to the body, which shows it at once
// and writes it after a pause; the field follows the value unless the user is typing in it.
RowLayout {
    id: control
    objectName: "continuousControl"
    property SettingRowsModel body
    property int item
    property var row
    property real fieldWidth: 52

    property bool typing: false
    property string typed

    spacing: 4
    implicitHeight: 32

    AppSlider {
        id: slider
        objectName: "slider"
        from: control.row.minimum
        to: Math.max(control.row.minimum, control.row.maximum)
        stepSize: control.row.divisions > 0 ? (to - from) / control.row.divisions : 0
        snapMode: control.row.divisions > 0 ? Slider.SnapAlways : Slider.NoSnap
        onMoved: control.body.slide(control.item, value)
        // Follows the value (changed here or elsewhere) except under the user's finger; a
        // plain binding would be broken by the first drag.
        Binding on value { value: control.row.value; when: !slider.pressed }
        Layout.fillWidth: true
        Layout.rightMargin: 4
    }
    StepIconButton {
        objectName: "stepDown"
        icon: "remove"
        enabled: control.row.value > control.row.minimum
        onTapped: control.body.step(control.item, -1)
    }
    NumberField {
        id: field
        objectName: "numberField"
        implicitWidth: control.fieldWidth
        text: control.typing ? control.typed : String(control.row.value)
        maxLength: control.row.textLength
        onEdited: (typed) => control.typed = control.body.filterText(control.item, typed)
        onSubmitted: control.typed = control.body.commitText(control.item, control.typed)
        // Leaving with the current value commits nothing.
        onReverted: {
            control.typed = String(control.row.value);
            field.releaseFocus();
        }
        onFocusMoved: (focused) => {
            if (focused) {
                control.typed = String(control.row.value);
                control.typing = true;
            } else {
                control.body.commitText(control.item, control.typed);
                control.typing = false;
            }
        }
    }
    StepIconButton {
        objectName: "stepUp"
        icon: "add"
        enabled: control.row.value < control.row.maximum
        onTapped: control.body.step(control.item, 1)
    }
}
