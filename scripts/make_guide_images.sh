#!/usr/bin/env bash
# Makes the 28 garment guide pictures of the style data editor in
# data/Bin/GuideImage: a plain outline of the garment part seen from the
# front or the back, drawn on white, with the part's name under it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/data/Bin/GuideImage"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
mkdir -p "$out"
# Outlines on a 180 x 220 picture.
top='polyline 60,30 40,40 10,90 30,100 50,70 50,190 130,190 130,70 150,100 170,90 140,40 120,30 105,40 75,40 60,30'
raglan='polyline 75,30 10,90 30,100 50,70 50,190 130,190 130,70 150,100 170,90 105,30 75,30'
silhouette='polyline 60,30 50,70 50,190 130,190 130,70 120,30 105,40 75,40 60,30'
sleeve='polyline 60,30 40,40 10,90 30,100 50,70 M polyline 120,30 140,40 170,90 150,100 130,70'
collar='polyline 60,30 75,55 90,45 105,55 120,30 105,40 75,40 60,30'
pants='polyline 50,30 130,30 140,200 100,200 90,80 80,200 40,200 50,30'
skirt='polyline 60,30 120,30 150,190 30,190 60,30'
belt='polyline 45,30 135,30 135,45 45,45 45,30'
make() {  # file, outline, label
  local draw=()
  IFS='M' read -ra parts <<< "$2"
  for p in "${parts[@]}"; do draw+=(-draw "${p# }"); done
  gm convert -size 180x220 xc:white -fill none -stroke 'rgb(70,70,70)' -strokewidth 2 "${draw[@]}" \
    -stroke none -fill 'rgb(70,70,70)' -font "$font" -pointsize 11 -draw "text 8,214 '$3'" \
    -type Palette "BMP3:$out/$1"
}
for view in Front Back; do
  make "TopWhole$view.bmp" "$top" "Top whole, $view"
  make "TopSilhouette$view.bmp" "$silhouette" "Top silhouette, $view"
  make "TopSleeve$view.bmp" "$sleeve" "Top sleeve, $view"
  make "TopCollar$view.bmp" "$collar" "Top collar, $view"
  make "TopWholeRaglan$view.bmp" "$raglan" "Raglan whole, $view"
  make "TopSilhouetteRaglan$view.bmp" "$silhouette" "Raglan silhouette, $view"
  make "TopSleeveRaglan$view.bmp" "$raglan" "Raglan sleeve, $view"
  make "TopCollarRaglan$view.bmp" "$collar" "Raglan collar, $view"
  for kind in Pants Skirt; do
    shape=$pants; [ $kind = Skirt ] && shape=$skirt
    make "BottomWhole$kind$view.bmp" "$shape" "$kind whole, $view"
    make "BottomSilhouette$kind$view.bmp" "$shape" "$kind silhouette, $view"
    make "BottomBelt$kind$view.bmp" "$belt" "$kind belt, $view"
  done
done
ls "$out" | wc -l
