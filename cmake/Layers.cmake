# The layers of the product's folders, bottom-up. A file may include files of
# its own folder and of every folder in a lower layer, and nothing above or
# beside it, except where an edge below allows one folder of a layer to
# include another of the same layer. resources/ holds resource scripts and id
# headers, which every folder may include. Tests may include anything.
#
# The key of a file is the longest folder of the table that holds it. The
# colour values of the graphic model stand below the attributes, which keep
# their colours as those objects; the log files stand above the tags, value
# holders and triggers that their settings own. The OPC client stands above
# the models whose objects receive its values (graphics, XY plots, tables,
# historic logs, the alarm-point database).
set(DASKEL_LAYERS
    "platform"
    "owl"
    "foundation"
    "graphics/color"
    "tags security dynattr"
    "logs"
    "graphics shapes controls alarms trends recipes runtime"
    "tags/opc"
    "ui"
    "project editor"
    "dialogs"
    "app bench")

# Every folder of the table, bottom-up.
string(REPLACE " " ";" DASKEL_FOLDERS "${DASKEL_LAYERS}")

# Edges inside one layer, as "from>to". Tags embed the value holders that
# receive their values, and the holders name their owning tag: tags and
# dynattr use each other. The graphic base and its port build groups, handles
# and region groups and draw shapes and hosted controls, as those use the
# graphic base: graphics and shapes, and graphics and controls, use each
# other. The hosted controls, alarm windows and SuperTrends are rectangles.
# Played graphics bind themselves to the alarm points whose states they
# show, and the port's clipboard paste attaches alarm windows and
# SuperTrends to the window. Alarm windows and SuperTrends place their child
# controls as the hosted controls do. A SuperTrend keeps a list of the alarm
# side's named values. The editing bench times the draw
# window inside the program's main frame.
set(DASKEL_LAYER_EDGES
    "dynattr>tags" "dynattr>security" "tags>dynattr"
    "shapes>graphics" "controls>graphics" "controls>shapes" "graphics>shapes" "graphics>controls" "graphics>alarms" "alarms>graphics" "trends>graphics" "recipes>graphics"
    "alarms>shapes" "trends>shapes" "graphics>trends" "alarms>controls" "trends>controls"
    "trends>alarms"
    "project>editor" "editor>project" "bench>app")

# Folders every product file may include.
set(DASKEL_LAYER_SHARED "resources")

# Paths outside the table that a folder may include, as "from>path prefix":
# the benches, run by hand, build their inputs with the tests' shared
# builders (tests/support, included as "support/...").
set(DASKEL_LAYER_OUTSIDE "bench>support")
